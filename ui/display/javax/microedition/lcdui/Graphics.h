#pragma once
// The MIDP drawing context. Translation, clipping, anchoring and glyph layout happen here; the final,
// clipped work goes to the software raster core when the Graphics has targetPixels, and otherwise, with
// ATTEMPTS_2D_OVER_3D set, to the 2D-over-3D twins (the screen's GL batch or an image's texture). Composite
// operations call the primitives through the virtual operations, so a subclass that overrides a primitive
// changes the composites too.
#include "JArray.h"
#include "java/lang/String.h"
#include "javax/microedition/lcdui/VZRect.h"
#include "raster/Raster.h"

namespace javax::microedition::lcdui {

class Font;
class Image;
class Texture2DOver3D;

class Graphics : public java::lang::Object {
public:
    int32_t targetWidth = 0;
    int32_t targetHeight = 0;
    int32_t strokeStyle = 0;
    float colorRed = 0;
    float colorGreen = 0;
    float colorBlue = 0;
    JavaPtr<Texture2DOver3D> targetTexture;
    int32_t textureOriginX = 0;
    int32_t textureOriginY = 0;
    uint32_t* targetPixels = nullptr; // not owned
    int32_t translateX = 0;
    int32_t translateY = 0;
    int32_t color = 0;
    JavaPtr<Font> font;
    int32_t clipX = 0;
    int32_t clipY = 0;
    int32_t clipWidth = 0;
    int32_t clipHeight = 0;
    uint32_t pixelColor = 0xFF000000u;

    static constexpr int32_t HCENTER = 1;
    static constexpr int32_t VCENTER = 2;
    static constexpr int32_t LEFT = 4;
    static constexpr int32_t RIGHT = 8;
    static constexpr int32_t TOP = 16;
    static constexpr int32_t BOTTOM = 32;
    static constexpr int32_t BASELINE = 64;
    static constexpr int32_t SOLID = 0;
    static constexpr int32_t DOTTED = 1;

    Graphics();
    ~Graphics() override;
    TOLV_CLASS(Graphics, "javax.microedition.lcdui.Graphics", java::lang::Object)
    Graphics* TOLVinvokeconstructor();

    virtual void drawChars(JavaPtr<JArray<unsigned short>> data, int offset, int length, int x, int y, int anchor);
    virtual void clipRect(int x, int y, int w, int h);
    virtual void copyArea(int xSrc, int ySrc, int w, int h, int xDest, int yDest, int anchor);
    virtual void drawArc(int x, int y, int w, int h, int startAngle, int arcAngle);
    virtual void drawChar(unsigned short ch, int x, int y, int anchor);
    virtual void drawImage(JavaPtr<Image> img, int x, int y, int anchor);
    virtual void drawLine(int x1, int y1, int x2, int y2);
    virtual void drawRect(int x, int y, int w, int h);
    virtual void drawRegion(
        JavaPtr<Image> img, int xSrc, int ySrc, int w, int h, int transform, int xDest, int yDest, int anchor);
    virtual void drawRGB(
        JavaPtr<JArray<int>> rgb, int offset, int scanlength, int x, int y, int w, int h, bool processAlpha);
    virtual void drawRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight);
    virtual void drawString(JavaPtr<java::lang::String> str, int x, int y, int anchor);
    virtual void drawSubstring(JavaPtr<java::lang::String> str, int offset, int len, int x, int y, int anchor);
    virtual void fillArc(int x, int y, int w, int h, int startAngle, int arcAngle);
    virtual void fillRect(int x, int y, int w, int h);
    virtual void fillRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight);
    virtual void fillTriangle(int x1, int y1, int x2, int y2, int x3, int y3);
    virtual int getBlueComponent();
    virtual int getClipHeight();
    virtual int getClipWidth();
    virtual int getClipX();
    virtual int getClipY();
    virtual int getColor();
    virtual int getDisplayColor(int c);
    virtual JavaPtr<Font> getFont();
    virtual int getGrayScale();
    virtual int getGreenComponent();
    virtual int getRedComponent();
    virtual int getStrokeStyle();
    virtual int getTranslateX();
    virtual int getTranslateY();
    virtual void setClip(int x, int y, int w, int h);
    virtual void setColor(int rgb);
    virtual void setColor(int r, int g, int b);
    virtual void setFont(JavaPtr<Font> f);
    virtual void setGrayScale(int v);
    virtual void setStrokeStyle(int s);
    virtual void translate(int dx, int dy);

    void reduceClip(VZRect& r);
    // Reads target pixels as ARGB: target coordinates, neither translation nor clip. The array range is checked
    // (ArrayIndexOutOfBoundsException); pixels outside the target are not read.
    void getRGB(JavaPtr<JArray<int>> rgb, int offset, int scanlength, int x, int y, int w, int h);
    void myRectBlit(VZRect& r);
    void myBlitter(VZRect& dst, VZRect& src, JavaPtr<Image> img, int transform);
    void myBlitChar(signed char* block, int x, int y, int w, int h);
    void initialise2DOver3D();

    // The 2D-over-3D twins: the screen's GL batch, or the image texture of targetTexture.
    void setColor2DOver3D(int c);
    void myRectBlit2DOver3D(VZRect& r);
    void drawLine2DOver3D(int x1, int y1, int x2, int y2, bool leftToRight);
    void myBlitter2DOver3D(VZRect& dst, VZRect& src, JavaPtr<Image> image, int transform);
    void drawRGB2DOver3D(
        JavaPtr<JArray<int>> rgb, int offset, int scanlength, int x, int y, int width, int height, bool processAlpha);
    void getRGB2DOver3D(JavaPtr<JArray<int>> rgb, int offset, int scanlength, int x, int y, int width, int height);
    void myBlitChar2DOver3D(signed char* coverage, int x, int y, int width, int height);

    // The software target: targetPixels with stride targetWidth.
    raster::Target softwareTarget() const { return { targetPixels, targetWidth, targetWidth, targetHeight }; }
    // Targets this Graphics in software at the given pixels, with the clip reset to the whole target.
    void setSoftwareTarget(uint32_t* pixels, int width, int height);
};

} // namespace javax::microedition::lcdui
