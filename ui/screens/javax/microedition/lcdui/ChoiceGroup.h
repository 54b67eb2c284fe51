#pragma once
// A form item offering a list of elements (text, optional image, own font) of which one or several are
// selected, by the rules of its choice type. ChoiceGroup.cpp keeps the model; ChoiceGroupView.cpp sizes and
// draws the rows and takes FIRE, traversal and taps.
//
// Invariants: the four element lists always have numElements entries; for the single-choice types the flag
// of selectedIndex is set and every other flag clear (all clear at -1); an exclusive or popup group with
// elements always has a selection; selectedIndex and highlightedIndex are -1 or name an element.
//
// Threads: every public operation runs under the LCDUI lock (LcduiLock.h).
#include "javax/microedition/lcdui/Choice.h"
#include "javax/microedition/lcdui/Item.h"

namespace javax::microedition::lcdui {

class Command;

class ChoiceGroup : public Item, public virtual Choice {
public:
    int32_t choiceType = 0;
    int32_t numElements = 0;
    JavaPtr<JArray<JavaPtr<java::lang::String>>> stringElements;
    JavaPtr<JArray<JavaPtr<Image>>> imageElements;
    JavaPtr<JArray<bool>> selectedFlags;
    JavaPtr<JArray<JavaPtr<Font>>> fonts;
    JavaPtr<Font> defaultFont;
    int32_t selectedIndex = -1;
    int32_t highlightedIndex = -1;
    bool isList = false;
    JavaPtr<Command> selectCommand;
    int32_t imageWidth = 0;
    int32_t imageHeight = 0;
    bool areasRegistered = false;
    JavaPtr<java::lang::String> areaBaseName;

    // Indicator sizes and the gaps of the row geometry.
    static constexpr int32_t CHECKBOX_SIZE = 20;
    static constexpr int32_t RADIO_SIZE = 16;
    static constexpr int32_t ROW_GAP = 4;
    static constexpr int32_t MARGIN = 3;

    ChoiceGroup() = default;
    // The native constructor, with which a List makes its inner group.
    ChoiceGroup(JavaPtr<java::lang::String> label, int choiceType,
        JavaPtr<JArray<JavaPtr<java::lang::String>>> stringElements, JavaPtr<JArray<JavaPtr<Image>>> imageElements,
        bool isList);
    ~ChoiceGroup() override;
    TOLV_CLASS(ChoiceGroup, "javax.microedition.lcdui.ChoiceGroup", Item, Choice)
    ChoiceGroup* TOLVinvokeconstructor(JavaPtr<java::lang::String> label, int choiceType);
    ChoiceGroup* TOLVinvokeconstructor(JavaPtr<java::lang::String> label, int choiceType,
        JavaPtr<JArray<JavaPtr<java::lang::String>>> stringElements, JavaPtr<JArray<JavaPtr<Image>>> imageElements);

    // Item
    void notifyStateChanged() override;
    bool addToForm(Form* f) override;
    bool requiresOwnRow() override;
    int getMinContentHeight() override;
    int getMinContentWidth() override;
    int getPrefContentWidth(int h) override;
    int getPrefContentHeight(int w) override;
    void paint(JavaPtr<Graphics> g, int w, int h) override;
    using Item::paint;
    void sizeChanged(int w, int h) override;
    void keyReleased(int keyCode) override;
    bool traverse(int dir, int viewportWidth, int viewportHeight, JavaPtr<JArray<int>> visRect_inout) override;
    void traverseOut() override;
    void rebuildTouchscreenAreas() override;
    void touchscreenAreaEvent(
        JavaPtr<java::lang::String> name, int type, int x, int y, int dx, int dy, bool inside) override;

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
    void setSelectedFlags(JavaPtr<JArray<bool>> selectedArray) override;
    void setSelectedIndex(int elementNum, bool selected) override;
    int size() override;

    // The selection change of setSelectedIndex, then, when something changed and notify is set,
    // notifyStateChanged. The core canvas calls it before every command of an implicit List.
    void m_setSelectedIndex(int index, bool selected, bool notify);
    void setSelectCommand(JavaPtr<Command> c);
    void ensureSelection();
    void validateElementNum(int elementNum);

    int m_elementRowHeight(int i);
    // Where the texts of every row start: past the indicator, and past the image column when any row has one.
    int m_textX();

private:
    void m_init(JavaPtr<java::lang::String> label, int choiceType,
        JavaPtr<JArray<JavaPtr<java::lang::String>>> stringElements, JavaPtr<JArray<JavaPtr<Image>>> imageElements,
        bool isList);
    // True when the selection changed (the caller repaints and may notify).
    bool changeSelection(int index, bool selected);
    void toggle(int index);
    int indicatorSize();
    int imageColumn();
    bool anyImage();
};

} // namespace javax::microedition::lcdui
