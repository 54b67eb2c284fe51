#include "javax/microedition/lcdui/Form.h"
#include "javax/microedition/lcdui/FormCanvas.h"
#include "javax/microedition/lcdui/Item.h"
#include "javax/microedition/lcdui/LcduiLock.h"

namespace javax::microedition::lcdui {

namespace {

    // Read under the lcdui lock after a change of screen and at shutdown. A count that another thread moves
    // meanwhile may read one off either way: a form kept pinned goes at the next tidy-up, and one let go early
    // lives on in the holder that was missed.
    int32_t countOf(java::lang::Smart* s) { return s->refCount.load(); }

    // The references to item that the form and its canvas hold themselves.
    int internalReferences(Form& form, FormCanvas* canvas, Item* item)
    {
        int n = 0;
        for (int i = 0; i < form.m_items->length; ++i)
            n += form.m_items->span()[i].get() == item;
        n += form.m_highlightedItem.get() == item;
        if (canvas) {
            n += canvas->m_traversingItem.get() == item;
            n += canvas->m_formItemOverlay.get() == item;
        }
        return n;
    }

    // Whether anything besides the pinned list and the form's own references holds the form or an item of it.
    // Counts are read without taking references, so no temporary of this function enters them.
    bool usedElsewhere(const JavaPtr<Form>& pinned)
    {
        if (countOf(pinned.smart) > 1)
            return true;
        Form& form = *pinned;
        if (!form.m_items)
            return false;
        FormCanvas* canvas = form.formCanvas();
        for (int i = 0; i < form.m_items->length; ++i) {
            const JavaPtr<Item>& item = form.m_items->span()[i];
            if (item && countOf(item.smart) > internalReferences(form, canvas, item.get()))
                return true;
        }
        return false;
    }

} // namespace

void Form::tidyUp()
{
    LcduiGuard ui(lcduiLock());
    if (!m_pinnedForms)
        return;
    JavaPtr<JArray<JavaPtr<Form>>> kept = new JArray<JavaPtr<Form>>();
    for (int i = 0; i < m_pinnedForms->length; ++i) {
        const JavaPtr<Form>& form = m_pinnedForms->span()[i];
        if (form && usedElsewhere(form))
            kept->append(form);
    }
    // Dropping the old list releases the last reference of every form not kept.
    JavaPtr<JArray<JavaPtr<Form>>> old = std::move(m_pinnedForms);
    if (kept->length > 0)
        m_pinnedForms = kept;
    old = nullptr;
}

} // namespace javax::microedition::lcdui
