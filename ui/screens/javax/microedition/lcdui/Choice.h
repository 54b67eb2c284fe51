/*
 * Declares the operations an element list offers: appending, inserting, replacing and deleting
 * elements by index, reading each element's text, image and font, and reading or setting which
 * elements are selected. The constants name the choice types and the text-wrap fit policies. Each
 * implementer decides which choice types it accepts.
 */
#pragma once
// The element-list interface shared by ChoiceGroup and List (which hands every call to a group of its own).
#include "JArray.h"
#include "java/lang/String.h"

namespace javax::microedition::lcdui {

class Font;
class Image;

class Choice : public virtual java::lang::Smart {
public:
    static constexpr int32_t EXCLUSIVE = 1;
    static constexpr int32_t MULTIPLE = 2;
    static constexpr int32_t IMPLICIT = 3;
    static constexpr int32_t POPUP = 4;
    static constexpr int32_t TEXT_WRAP_DEFAULT = 0;
    static constexpr int32_t TEXT_WRAP_ON = 1;
    static constexpr int32_t TEXT_WRAP_OFF = 2;

    TOLV_INTERFACE(Choice, "javax.microedition.lcdui.Choice", java::lang::Smart)
    ~Choice() override = default;

    virtual int append(JavaPtr<java::lang::String> stringPart, JavaPtr<Image> imagePart) = 0;
    virtual void deleteJ(int elementNum) = 0;
    virtual void deleteAll() = 0;
    virtual int getFitPolicy() = 0;
    virtual JavaPtr<Font> getFont(int elementNum) = 0;
    virtual JavaPtr<Image> getImage(int elementNum) = 0;
    // Fills the array with one flag per element and returns how many are set. ChoiceGroup requires
    // at least size() entries.
    virtual int getSelectedFlags(JavaPtr<JArray<bool>> selectedArray_return) = 0;
    virtual int getSelectedIndex() = 0;
    virtual JavaPtr<java::lang::String> getString(int elementNum) = 0;
    virtual void insert(int elementNum, JavaPtr<java::lang::String> stringPart, JavaPtr<Image> imagePart) = 0;
    virtual bool isSelected(int elementNum) = 0;
    virtual void set(int elementNum, JavaPtr<java::lang::String> stringPart, JavaPtr<Image> imagePart) = 0;
    virtual void setFitPolicy(int fitPolicy) = 0;
    virtual void setFont(int elementNum, JavaPtr<Font> font) = 0;
    virtual void setSelectedFlags(JavaPtr<JArray<bool>> selectedArray) = 0;
    virtual void setSelectedIndex(int elementNum, bool selected) = 0;
    virtual int size() = 0;
};

} // namespace javax::microedition::lcdui
