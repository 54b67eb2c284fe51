#pragma once
// The screens fixture with a form holding one text field (or date field) and a listener that counts the
// changes it hears of.
#include "ScreensTestSupport.h"
#include "java/lang/Object.h"
#include "javax/microedition/lcdui/ItemStateListener.h"
#include "javax/microedition/lcdui/TextField.h"

namespace screenstest {

struct ChangeCounter : java::lang::Object, ItemStateListener {
    TOLV_CLASS(ChangeCounter, "screenstest.ChangeCounter", java::lang::Object, ItemStateListener)
    int changes = 0;
    void itemStateChanged(JavaPtr<Item>) override { ++changes; }
};

class FieldFixture : public ScreensFixture {
protected:
    void released() override
    {
        form = nullptr;
        field = nullptr;
        counter = nullptr;
    }

    // A shown form whose only item is the field, highlighted, with a change counter.
    JavaPtr<TextField> editing(const char* text, int maxSize = 40, int constraints = TextField::ANY)
    {
        field = jnew<TextField>(jstr("Name"), text ? jstr(text) : nullptr, maxSize, constraints);
        formWith(JavaPtr<Item>(field));
        return field;
    }

    void formWith(JavaPtr<Item> item)
    {
        form = jnew<Form>(jstr("Edit"));
        counter = jnew<ChangeCounter>();
        form->setItemStateListener(counter);
        form->append(item);
        show(form);
    }

    void press(int key) { canvasOf(form)->keyPressed(key); }
    void release(int key) { canvasOf(form)->keyReleased(key); }
    void tap(int key)
    {
        press(key);
        release(key);
    }
    // The keypad key of a digit, 48 to 57.
    static int keypad(int digit) { return CanvasKeyCodes::KEY_NUM0 + digit; }
    void after(long long ms) { TestClock::now.store(TestClock::now.load() + ms); }
    std::string value() { return text(field->getString()); }
    std::string shown() { return text(field->m_displayText); }

    JavaPtr<Form> form;
    JavaPtr<TextField> field;
    JavaPtr<ChangeCounter> counter;
};

} // namespace screenstest
