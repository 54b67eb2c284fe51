#pragma once
// The base of every form item: label, layout value, preferred size, commands, the item box that the form
// layout places (form coordinates) and the content box inside it (below the label, within 3-pixel margins).
// Item kinds size, draw, take pointer input and register touch areas in content coordinates.
//
// Threads: every public operation runs under the LCDUI lock (LcduiLock.h); the form canvas calls the
// framework operations with it held.
#include "JArray.h"
#include "java/lang/String.h"

namespace javax::microedition::lcdui {

class Command;
class Font;
class Form;
class FormCanvas;
class Graphics;
class ItemCommandListener;
class TouchScreenAreaListener;

class Item : public java::lang::Object {
public:
    int32_t contentWidth = -1;
    int32_t contentHeight = -1;
    int32_t contentX = 0;
    int32_t contentY = 0;
    bool widthLocked = false;
    bool heightLocked = false;
    int32_t width = -1;
    int32_t height = -1;
    int32_t x = 0;
    int32_t y = 0;
    int32_t row = -1;
    JavaPtr<JArray<JavaPtr<Command>>> commands;
    JavaPtr<Command> defaultCommand;
    JavaPtr<ItemCommandListener> itemCommandListener;
    JavaPtr<Font> labelFont;
    JavaPtr<java::lang::String> label;
    int32_t layout = 0;
    int32_t preferredWidth = -1;
    int32_t preferredHeight = -1;
    // Not counted: the form holds the item, and the pinned-form list keeps the form alive while the item is.
    Form* form = nullptr;
    JavaPtr<TouchScreenAreaListener> touchListener;

    static constexpr int32_t PLAIN = 0;
    static constexpr int32_t HYPERLINK = 1;
    static constexpr int32_t BUTTON = 2;
    static constexpr int32_t LAYOUT_DEFAULT = 0;
    static constexpr int32_t LAYOUT_LEFT = 1;
    static constexpr int32_t LAYOUT_RIGHT = 2;
    static constexpr int32_t LAYOUT_CENTER = 3;
    static constexpr int32_t LAYOUT_TOP = 0x10;
    static constexpr int32_t LAYOUT_BOTTOM = 0x20;
    static constexpr int32_t LAYOUT_VCENTER = 0x30;
    static constexpr int32_t LAYOUT_NEWLINE_BEFORE = 0x100;
    static constexpr int32_t LAYOUT_NEWLINE_AFTER = 0x200;
    static constexpr int32_t LAYOUT_EXPAND = 0x800;
    static constexpr int32_t LAYOUT_VSHRINK = 0x1000;
    static constexpr int32_t LAYOUT_VEXPAND = 0x2000;
    static constexpr int32_t LAYOUT_2 = 0x4000;

    Item();
    ~Item() override;
    TOLV_CLASS(Item, "javax.microedition.lcdui.Item", java::lang::Object)
    Item* TOLVinvokeconstructor();

    virtual void addCommand(JavaPtr<Command> cmd);
    virtual JavaPtr<java::lang::String> getLabel();
    virtual int getLayout();
    virtual int getMinimumHeight();
    virtual int getMinimumWidth();
    virtual int getPreferredHeight();
    virtual int getPreferredWidth();
    virtual void notifyStateChanged();
    virtual void removeCommand(JavaPtr<Command> cmd);
    virtual void setDefaultCommand(JavaPtr<Command> cmd);
    virtual void setItemCommandListener(JavaPtr<ItemCommandListener> l);
    virtual void setLabel(JavaPtr<java::lang::String> label);
    virtual void setLayout(int layout);
    virtual void setPreferredSize(int w, int h);
    virtual bool addToForm(Form* f);
    virtual void removeFromForm();
    virtual void hideNotify();
    virtual void showNotify();
    virtual int layoutInternal();
    virtual bool requiresOwnRow();
    virtual void tick(long long milliseconds);
    virtual void command(JavaPtr<Command> c);
    virtual int usableFormWidth();
    virtual void preferredSizeChanged();
    virtual int getMinContentHeight();
    virtual int getMinContentWidth();
    virtual int getPrefContentWidth(int h);
    virtual int getPrefContentHeight(int w);
    virtual void paint(JavaPtr<Graphics> g, int w, int h);
    virtual void sizeChanged(int w, int h);
    virtual void invalidate();
    virtual void keyPressed(int keyCode);
    virtual void keyReleased(int keyCode);
    virtual void keyRepeated(int keyCode);
    virtual void pointerDragged(int x, int y);
    virtual void pointerPressed(int x, int y);
    virtual void pointerReleased(int x, int y);
    virtual void repaint();
    virtual bool traverse(int dir, int viewportWidth, int viewportHeight, JavaPtr<JArray<int>> visRect_inout);
    virtual void traverseOut();
    virtual int getGameAction(int keyCode);
    virtual void rebuildTouchscreenAreas();
    virtual void touchscreenAreaEvent(
        JavaPtr<java::lang::String> name, int type, int x, int y, int dx, int dy, bool inside);

    JavaPtr<Form> getContainingForm();
    JavaPtr<FormCanvas> getFormCanvas();
    int labelHeight();
    int labelWidth();
    void updateContentDimensions();
    void contentSizeChanged();
    void requestHighlight();
    void pointerPressedInternal(int px, int py);
    void pointerDraggedInternal(int px, int py);
    void pointerReleasedInternal(int px, int py);
    bool m_toContentArea(int* px, int* py);
    void paint(JavaPtr<Graphics> g);
    void registerArea(int left, int top, int right, int bottom, JavaPtr<java::lang::String> name);
    void unregisterAll();
    static void touchscreenEventCallback(
        void* data, JavaPtr<java::lang::String> name, int type, int x, int y, int dx, int dy, bool inside);

    // The form canvas of the owning form without counting it; null when there is none.
    FormCanvas* formCanvas();

private:
    void paintContentDirect(const JavaPtr<Graphics>& g);
    void paintContentThroughImage(const JavaPtr<Graphics>& g);
};

} // namespace javax::microedition::lcdui
