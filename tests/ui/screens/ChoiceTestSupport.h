#pragma once
// The screens fixture with the statics the launcher makes (AlertType, Alert, List), and listeners that record
// what reaches them.
#include "ScreensTestSupport.h"
#include "java/lang/Object.h"
#include "javax/microedition/lcdui/Alert.h"
#include "javax/microedition/lcdui/AlertType.h"
#include "javax/microedition/lcdui/ChoiceGroup.h"
#include "javax/microedition/lcdui/CommandListener.h"
#include "javax/microedition/lcdui/Gauge.h"
#include "javax/microedition/lcdui/ItemStateListener.h"
#include "javax/microedition/lcdui/List.h"

namespace screenstest {

struct StateRecorder : java::lang::Object, ItemStateListener {
    TOLV_CLASS(StateRecorder, "screenstest.StateRecorder", java::lang::Object, ItemStateListener)
    int changes = 0;
    void itemStateChanged(JavaPtr<Item>) override { ++changes; }
};

// Records each command with the displayable it came with and, for a list, its selected index at that moment.
struct CommandRecorder : java::lang::Object, CommandListener {
    TOLV_CLASS(CommandRecorder, "screenstest.CommandRecorder", java::lang::Object, CommandListener)
    std::vector<std::string> fired;
    std::vector<Displayable*> from;
    std::vector<int> selectedThen;
    void commandAction(JavaPtr<Command> c, JavaPtr<Displayable> d) override
    {
        fired.push_back(text(c->getLabel()));
        from.push_back(d.get());
        JavaPtr<List> list = java_cast<List>(d.smart);
        selectedThen.push_back(list ? list->getSelectedIndex() : -2);
    }
};

inline JavaPtr<JArray<JavaPtr<String>>> strings(std::initializer_list<const char*> texts)
{
    JavaPtr<JArray<JavaPtr<String>>> out = new JArray<JavaPtr<String>>(int(texts.size()));
    int i = 0;
    for (const char* t : texts)
        out->span()[i++] = jstr(t);
    return out;
}

inline JavaPtr<JArray<bool>> flags(std::initializer_list<bool> values)
{
    JavaPtr<JArray<bool>> out = new JArray<bool>(int(values.size()));
    int i = 0;
    for (bool v : values)
        out->span()[i++] = v;
    return out;
}

// "index:flags", e.g. "1:010".
inline std::string selection(ChoiceGroup& g)
{
    std::string out = std::to_string(g.getSelectedIndex()) + ":";
    for (int i = 0; i < g.size(); ++i)
        out += g.isSelected(i) ? '1' : '0';
    return out;
}

class ChoicesFixture : public ScreensFixture {
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        if (IsSkipped())
            return;
        // As the launcher does before the application starts; the display's tear-down releases them.
        AlertType::AlertType_staticInit();
        Alert::Alert_staticInit();
        List::List_staticInit();
    }

    // A group in a fresh form of its own, laid out as the tick would.
    JavaPtr<Form> inForm(const JavaPtr<Item>& item, bool shown = true)
    {
        JavaPtr<Form> f = jnew<Form>(jstr("Choices"));
        f->append(item);
        if (shown)
            show(f);
        else
            layOut(f);
        return f;
    }
};

} // namespace screenstest
