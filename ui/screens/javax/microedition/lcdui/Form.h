#pragma once
// The item container: an ordered list of items, the highlighted item whose commands are on the soft keys, an
// optional item state listener and one FormCanvas that lays the items out, paints them and takes the input.
//
// Lifetime: the canvas and the items point back at the form without counting it, so every form is kept in
// the class-wide pinned list until Form::tidyUp (run after every change of screen and at shutdown) finds
// that nothing outside the form uses it or any of its items.
//
// Threads: every public operation and tidyUp run under the LCDUI lock (LcduiLock.h).
#include "javax/microedition/lcdui/Screen.h"

namespace javax::microedition::lcdui {

class FormCanvas;
class Image;
class Item;
class ItemStateListener;

class Form : public Screen {
public:
    JavaPtr<JArray<JavaPtr<Item>>> m_items;
    JavaPtr<Item> m_highlightedItem;
    bool m_neverHighlight = false;
    JavaPtr<ItemStateListener> m_itemStateListener;

    // Null whenever no form is pinned.
    static JavaPtr<JArray<JavaPtr<Form>>> m_pinnedForms;

    ~Form() override;
    TOLV_CLASS(Form, "javax.microedition.lcdui.Form", Screen)
    Form* TOLVinvokeconstructor(JavaPtr<java::lang::String> title);
    Form* TOLVinvokeconstructor(JavaPtr<java::lang::String> title, JavaPtr<JArray<JavaPtr<Item>>> items);

    int getHeight() override;
    int getWidth() override;
    void relayout() override;
    // The displayable's own mutators, taken under the LCDUI lock: each lays the chrome out again, and with it
    // the items.
    void addCommand(JavaPtr<Command> c) override;
    void removeCommand(JavaPtr<Command> c) override;
    void setCommandListener(JavaPtr<CommandListener> l) override;
    void setTicker(JavaPtr<Ticker> ticker) override;
    void setTitle(JavaPtr<java::lang::String> title) override;

    virtual int append(JavaPtr<Image> img);
    virtual int append(JavaPtr<Item> item);
    virtual int append(JavaPtr<java::lang::String> str);
    virtual void deleteJ(int itemNum);
    virtual void deleteAll();
    virtual JavaPtr<Item> get(int itemNum);
    virtual void insert(int itemNum, JavaPtr<Item> item);
    virtual void set(int itemNum, JavaPtr<Item> item);
    virtual void setItemStateListener(JavaPtr<ItemStateListener> l);
    virtual int size();

    int m_indexForItem(JavaPtr<Item> item);
    void m_highlightItem(int index, int viaCanvas);
    bool m_unhighlightItem(int index);
    bool deleteInternal(int index);
    void itemStateChanged(JavaPtr<Item> item);
    void setNeverHighlightItems(bool never);
    static void tidyUp();

    // The form's canvas without counting it.
    FormCanvas* formCanvas();

private:
    void m_init(JavaPtr<java::lang::String> title, JavaPtr<JArray<JavaPtr<Item>>> items);
    int itemCount();
};

} // namespace javax::microedition::lcdui
