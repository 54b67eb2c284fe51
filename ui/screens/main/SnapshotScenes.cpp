#include "SnapshotScenes.h"
#include "SnapshotHarness.h"
#include "javax/microedition/lcdui/Canvas.h"
#include "javax/microedition/lcdui/CanvasKeyCodes.h"
#include "javax/microedition/lcdui/Command.h"
#include "javax/microedition/lcdui/CustomItem.h"
#include "javax/microedition/lcdui/Display.h"
#include "javax/microedition/lcdui/Form.h"
#include "javax/microedition/lcdui/Graphics.h"
#include "javax/microedition/lcdui/Image.h"
#include "javax/microedition/lcdui/ImageItem.h"
#include "javax/microedition/lcdui/StringItem.h"
#include "javax/microedition/lcdui/Ticker.h"

namespace snapshot {

using namespace javax::microedition::lcdui;
using java::lang::String;

namespace {

    // A square picture: a coloured field with a white diagonal cross and a dark frame.
    JavaPtr<Image> picture(int size, int rgb)
    {
        JavaPtr<Image> img = Image::createImage(size, size);
        JavaPtr<Graphics> g = img->getGraphics();
        g->setColor(rgb);
        g->fillRect(0, 0, size, size);
        g->setColor(0xFFFFFF);
        g->drawLine(0, 0, size - 1, size - 1);
        g->drawLine(size - 1, 0, 0, size - 1);
        g->setColor(0x333333);
        g->drawRect(0, 0, size - 1, size - 1);
        return img;
    }

    JavaPtr<Item> text(const char* label, const char* body, int layout = Item::LAYOUT_DEFAULT)
    {
        JavaPtr<StringItem> s = jnew<StringItem>(label ? jstr(label) : nullptr, jstr(body));
        s->setLayout(layout);
        return s;
    }

    void pressAndRelease(int key)
    {
        JavaPtr<Canvas> canvas = Display::myDisplayableCanvas.load();
        canvas->keyPressed(key);
        canvas->keyReleased(key);
    }

    // An application-drawn dial: a ring, a needle and a mark drawn partly outside its box, which the frame
    // image cuts off.
    class Dial : public CustomItem {
    public:
        TOLV_CLASS(Dial, "snapshot.Dial", CustomItem)
        int getMinContentWidth() override { return 40; }
        int getMinContentHeight() override { return 40; }
        int getPrefContentWidth(int) override { return 80; }
        int getPrefContentHeight(int) override { return 60; }
        void paint(JavaPtr<Graphics> g, int w, int h) override
        {
            g->setColor(0x006600);
            g->fillArc(w / 2 - 25, h / 2 - 25, 50, 50, 0, 360);
            g->setColor(0xFFFFFF);
            g->drawLine(w / 2, h / 2, w / 2 + 20, h / 2 - 12);
            g->setColor(0xCC0000);
            g->fillRect(-10, -10, 25, 25);
        }
    };

    void basicForm(Harness& h)
    {
        JavaPtr<Form> form = jnew<Form>(jstr("Sign up"));
        form->append(text("Name", "Ada Lovelace"));
        form->append(text(nullptr, "Short"));
        form->append(text(nullptr, "texts share"));
        form->append(text(nullptr, "a row."));
        form->append(jnew<ImageItem>(jstr("Badge"), picture(24, 0x3366CC), Item::LAYOUT_DEFAULT, nullptr));
        form->append(text(nullptr, "Right", Item::LAYOUT_RIGHT));
        form->addCommand(jnew<Command>(jstr("Back"), Command::BACK, 1));
        form->addCommand(jnew<Command>(jstr("Send"), Command::OK, 1));
        form->get(0)->addCommand(jnew<Command>(jstr("Edit"), Command::ITEM, 1));
        h.show(form);
    }

    void longForm(Harness& h)
    {
        JavaPtr<Form> form = jnew<Form>(jstr("Long form"));
        for (int i = 1; i <= 24; ++i) {
            JavaPtr<String> line = jstr("Question ") + i;
            form->append(jnew<StringItem>(nullptr, line + jstr(": which answer is right?")));
        }
        h.show(form);
        // Twelve moves down: the highlight leaves the first screenful and the view follows it.
        for (int i = 0; i < 12; ++i)
            pressAndRelease(CanvasKeyCodes::KEY_DOWN);
        h.tick(2);
    }

    void stringItems(Harness& h)
    {
        JavaPtr<Form> form = jnew<Form>(jstr("Text"));
        form->append(text(nullptr, "Lead:"));
        form->append(text(nullptr,
            "a long text flows on from the row that the short item began, fills whole lines below it and "
            "ends beside the items that follow"));
        form->append(text(nullptr, "Next"));
        form->append(text("Labelled", "A labelled text starts its own row."));
        form->append(text(nullptr, "Centred line", Item::LAYOUT_CENTER));
        form->append(text(nullptr, "Right line", Item::LAYOUT_RIGHT));
        h.show(form);
    }

    void imageItems(Harness& h)
    {
        JavaPtr<Form> form = jnew<Form>(jstr("Images"));
        form->append(jnew<ImageItem>(nullptr, picture(32, 0xCC3333), Item::LAYOUT_LEFT, nullptr));
        form->append(jnew<ImageItem>(nullptr, picture(32, 0x33AA33), Item::LAYOUT_LEFT, nullptr));
        form->append(jnew<ImageItem>(jstr("Centred"), picture(40, 0x3366CC), Item::LAYOUT_CENTER, nullptr));
        form->append(jnew<ImageItem>(jstr("Right"), picture(24, 0xCC9900), Item::LAYOUT_RIGHT, nullptr));
        h.show(form);
    }

    void customItem(Harness& h)
    {
        JavaPtr<Form> form = jnew<Form>(jstr("Custom"));
        form->append(text(nullptr, "Above the dial"));
        form->append(jnew<Dial>(jstr("Dial")));
        form->append(text(nullptr, "Below the dial"));
        h.show(form);
        // The dial takes the highlight.
        pressAndRelease(CanvasKeyCodes::KEY_DOWN);
        h.tick(2);
    }

    void tickerForm(Harness& h)
    {
        JavaPtr<Form> form = jnew<Form>(jstr("Ticker"));
        form->append(text(nullptr, "A ticker runs along the foot of the screen."));
        form->setTicker(jnew<Ticker>(jstr("Breaking:\nthe quiz has a ticker")));
        form->addCommand(jnew<Command>(jstr("Done"), Command::OK, 1));
        h.show(form, 20);
    }

} // namespace

const std::vector<Scene>& scenes()
{
    static const std::vector<Scene> all = {
        { "form-basic", "a form with labels, texts sharing a row, an image, item and screen commands", basicForm },
        { "form-long", "a form taller than the screen, scrolled by twelve DOWN moves", longForm },
        { "string-item", "texts flowing across rows, labelled, centred and right-aligned", stringItems },
        { "image-item", "images side by side, centred and right-aligned with labels", imageItems },
        { "custom-item", "an application-drawn item, highlighted, clipped to its box", customItem },
        { "ticker", "a form with a ticker after one second", tickerForm },
    };
    return all;
}

const Scene* findScene(const std::string& name)
{
    for (const Scene& scene : scenes()) {
        if (name == scene.name)
            return &scene;
    }
    return nullptr;
}

} // namespace snapshot
