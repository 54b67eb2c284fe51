#pragma once
// The editable text item. The text is held twice: m_text as given, and m_displayText, the same text or its
// "*" mask, wrapped into rows that each know where they start. The caret is an index into the text
// (m_caretPos, 0 to m_size) and, derived from it, a row and column of the wrapping.
//
// Only PASSWORD (masking) and UNEDITABLE (every change refused) act; the other constraint bits are kept and
// reported. Keys 1 to 9 enter characters by multi-tap, the on-screen keyboard's codes enter theirs on release,
// and a long press of star opens a symbol selector drawn over the form (TextFieldInput.cpp, TextFieldPaint.cpp).
//
// Threads: every public operation runs under the LCDUI lock (LcduiLock.h); the form canvas calls the item
// operations with it held.
#include "javax/microedition/lcdui/Item.h"

namespace javax::microedition::lcdui {

class TextField : public Item {
public:
    static constexpr int32_t ANY = 0;
    static constexpr int32_t EMAILADDR = 1;
    static constexpr int32_t NUMERIC = 2;
    static constexpr int32_t PHONENUMBER = 3;
    static constexpr int32_t URL = 4;
    static constexpr int32_t DECIMAL = 5;
    static constexpr int32_t PASSWORD = 0x10000;
    static constexpr int32_t UNEDITABLE = 0x20000;
    static constexpr int32_t SENSITIVE = 0x40000;
    static constexpr int32_t NON_PREDICTIVE = 0x80000;
    static constexpr int32_t INITIAL_CAPS_WORD = 0x100000;
    static constexpr int32_t INITIAL_CAPS_SENTENCE = 0x200000;
    static constexpr int32_t CONSTRAINT_MASK = 0xFFFF;
    static constexpr int32_t INTERNAL_MAX_SIZE = 10000;

    // Keypad keys 1 to 9, one row each, in cycling order, filled up with zero characters.
    static const unsigned short CHARS_IN_KEY_SET[9][9];
    static const int32_t NUM_CHARS_IN_KEY_SET[9];
    // The selector's symbols, then a zero character.
    static const unsigned short CHARS_SELECT_CHARS[8];
    static constexpr int32_t NUM_SELECT_CHARS = 7;

    static constexpr long long MULTI_TAP_MS = 1200;
    static constexpr int32_t SELECTOR_CELL = 18;
    static constexpr int32_t SELECTOR_COLUMNS = 5;
    static constexpr int32_t SELECTOR_ROWS = 2;
    static constexpr int32_t ROW_GAP = 3;

    bool m_fillsForm = false;
    JavaPtr<java::lang::String> m_text;
    JavaPtr<java::lang::String> m_displayText;
    bool m_inTraverse = false;
    int32_t m_maxSize = 1;
    int32_t m_size = 0;
    int32_t m_constraints = 0;
    JavaPtr<Font> m_font;
    int32_t m_caretCol = 0;
    int32_t m_caretRow = 0;
    int32_t m_caretPos = 0;
    int32_t m_caretDisplayPos = 0;
    int32_t m_preferredCol = 0;
    JavaPtr<JArray<JavaPtr<java::lang::String>>> m_rows;
    JavaPtr<JArray<int>> m_rowStarts;
    JavaPtr<JArray<bool>> m_rowHyphenated;
    long long m_lastKeyPressTime = -1;
    int32_t m_lastKeyCode = -9999;
    int32_t m_keySet = -1;
    int32_t m_keySetChar = 0;
    // Where the open multi-tap choice put its character; -1 when the last press entered none. A press repeats
    // only while the caret still stands right after that character.
    int32_t m_keySetIndex = -1;
    bool m_selectorShown = false;
    int32_t m_selectorRow = 0;
    int32_t m_selectorCol = 0;
    JavaPtr<Command> m_cancelCommand;

    ~TextField() override;
    TOLV_CLASS(TextField, "javax.microedition.lcdui.TextField", Item)
    TextField* TOLVinvokeconstructor(
        JavaPtr<java::lang::String> label, JavaPtr<java::lang::String> text, int maxSize, int constraints);
    TextField* TOLVinvokeconstructor(JavaPtr<java::lang::String> label, JavaPtr<java::lang::String> text, int maxSize,
        int constraints, bool fillsForm);

    void notifyStateChanged() override;
    bool requiresOwnRow() override;
    void tick(long long milliseconds) override;
    void command(JavaPtr<Command> c) override;
    void hideNotify() override;
    int getMinContentHeight() override;
    int getMinContentWidth() override;
    int getPrefContentWidth(int h) override;
    int getPrefContentHeight(int w) override;
    void paint(JavaPtr<Graphics> g, int w, int h) override;
    using Item::paint;
    void sizeChanged(int w, int h) override;
    void keyPressed(int keyCode) override;
    void keyReleased(int keyCode) override;
    void keyRepeated(int keyCode) override;
    void pointerPressed(int x, int y) override;
    bool traverse(int dir, int viewportWidth, int viewportHeight, JavaPtr<JArray<int>> visRect_inout) override;
    void traverseOut() override;

    virtual void deleteJ(int offset, int length);
    virtual int getCaretPosition();
    virtual int getChars(JavaPtr<JArray<unsigned short>> data);
    virtual int getConstraints();
    virtual int getMaxSize();
    virtual JavaPtr<java::lang::String> getString();
    virtual void insert(JavaPtr<JArray<unsigned short>> data, int offset, int length, int position);
    virtual void insert(JavaPtr<java::lang::String> src, int position);
    virtual void setChars(JavaPtr<JArray<unsigned short>> data, int offset, int length);
    virtual void setConstraints(int constraints);
    virtual void setInitialInputMode(JavaPtr<java::lang::String> characterSubset);
    virtual int setMaxSize(int maxSize);
    virtual void setString(JavaPtr<java::lang::String> text);
    virtual int size();

    bool m_validate(const JavaPtr<java::lang::String>& candidate);
    bool m_insertInternal(JavaPtr<java::lang::String> s, int position, bool throwing, bool notify);
    bool m_deleteInternal(int offset, int length, bool throwing, bool notify);
    void m_actualTextChanged(bool notify);
    void m_setDisplayTextFromActualText();
    void m_wrapText();
    void m_setCaretDisplayRowAndColFromPos();
    void m_setCaretDisplayPosFromRowAndCol();
    void m_setActualPosFromDisplayPos();
    void m_setDisplayPosFromActualPos();
    void m_displayRowOrColChanged();
    void m_actualPosChanged();
    void m_hideCharSelector();
    // Closes an open multi-tap choice; a PASSWORD field masks its last character again.
    void m_endKeyChoice();
    int rowHeight();
    int rowCount();
    // A character typed on the desktop keyboard: entered like the on-screen keyboard's key for it when the
    // current screen is a form whose highlighted item is a text field, dropped otherwise.
    static void characterTyped(int ch);

private:
    void m_init(JavaPtr<java::lang::String> label, JavaPtr<java::lang::String> text, int maxSize, int constraints,
        bool fillsForm);
    void multiTap(int set, bool repeat);
    void insertTyped(unsigned short c);
    void paintSelector(const JavaPtr<Graphics>& g);
    bool highlighted();
};

} // namespace javax::microedition::lcdui
