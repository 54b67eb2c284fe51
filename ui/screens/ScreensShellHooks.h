#pragma once
// Fills the display's hook tables for the high-level screens (screen ticks, form tidy-up, the highlighted
// item's commands, tickers); the program's main calls it after registerDisplayShellHooks.
void registerScreensShellHooks();
