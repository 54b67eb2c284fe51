#pragma once
// The full-screen Choice: an inner Form holding exactly one ChoiceGroup, whose canvas the list shows as its
// own. Choice operations go to the group; title, ticker, commands and the command listener live in the form.
// What the list adds is its select command (List::SELECT_COMMAND from construction), which FIRE fires on an
// implicit list after selecting the highlighted element.
//
// Threads: every public operation runs under the LCDUI lock (LcduiLock.h).
#include "javax/microedition/lcdui/Choice.h"
#include "javax/microedition/lcdui/Screen.h"

namespace javax::microedition::lcdui {

class ChoiceGroup;
class Command;
class Form;

class List : public Screen, public virtual Choice {
public:
    JavaPtr<Form> m_form;
    JavaPtr<ChoiceGroup> m_choiceGroup;
    JavaPtr<Command> m_selectCommand;

    static JavaPtr<Command> SELECT_COMMAND;

    ~List() override;
    TOLV_CLASS(List, "javax.microedition.lcdui.List", Screen, Choice)
    List* TOLVinvokeconstructor(JavaPtr<java::lang::String> title, int listType);
    List* TOLVinvokeconstructor(JavaPtr<java::lang::String> title, int listType,
        JavaPtr<JArray<JavaPtr<java::lang::String>>> stringElements, JavaPtr<JArray<JavaPtr<Image>>> imageElements);

    // Displayable
    void addCommand(JavaPtr<Command> c) override;
    JavaPtr<Ticker> getTicker() override;
    JavaPtr<java::lang::String> getTitle() override;
    void removeCommand(JavaPtr<Command> c) override;
    void setCommandListener(JavaPtr<CommandListener> l) override;
    void setTicker(JavaPtr<Ticker> ticker) override;
    void setTitle(JavaPtr<java::lang::String> title) override;
    // Screen
    void relayout() override;
    void setNeedsRelayout(bool needs) override;
    bool needsRelayout() override;

    // Choice
    int append(JavaPtr<java::lang::String> stringPart, JavaPtr<Image> imagePart) override;
    void deleteJ(int elementNum) override;
    void deleteAll() override;
    int getFitPolicy() override;
    JavaPtr<Font> getFont(int elementNum) override;
    JavaPtr<Image> getImage(int elementNum) override;
    int getSelectedFlags(JavaPtr<JArray<bool>> selectedArray_return) override;
    int getSelectedIndex() override;
    JavaPtr<java::lang::String> getString(int elementNum) override;
    void insert(int elementNum, JavaPtr<java::lang::String> stringPart, JavaPtr<Image> imagePart) override;
    bool isSelected(int elementNum) override;
    void set(int elementNum, JavaPtr<java::lang::String> stringPart, JavaPtr<Image> imagePart) override;
    void setFitPolicy(int fitPolicy) override;
    void setFont(int elementNum, JavaPtr<Font> font) override;
    virtual void setSelectCommand(JavaPtr<Command> command);
    void setSelectedFlags(JavaPtr<JArray<bool>> selectedArray) override;
    void setSelectedIndex(int elementNum, bool selected) override;
    int size() override;

    // The core canvas asks this before it dispatches any command while the list is current: an implicit
    // list selects its highlighted element first.
    void selectHighlightedIfImplicit();

    static void List_staticInit();
    static void List_staticDestroy();

private:
    void m_init(JavaPtr<java::lang::String> title, int listType,
        JavaPtr<JArray<JavaPtr<java::lang::String>>> stringElements, JavaPtr<JArray<JavaPtr<Image>>> imageElements);
};

} // namespace javax::microedition::lcdui
