#pragma once
// Fills the display's hook tables for the high-level screens (screen ticks, form tidy-up, the highlighted
// item's commands, tickers, alerts, the implicit list's selection, characters typed into a text field) and the
// shell's statics of AlertType, Alert and List; the program's main calls it after registerDisplayShellHooks.
void registerScreensShellHooks();
