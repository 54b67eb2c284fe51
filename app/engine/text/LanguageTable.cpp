/*
 * Maps a language number to its id string, reads the bundle file of that name through the reader
 * and splits it into one ENC entry per text id, which lookups then fetch by id. loadLanguage
 * clears the shared table before reading, so lookups made during a load find no table and return
 * null rather than the previous language's texts. The new table is stored only once parsing has
 * finished.
 */
#include "engine/text/LanguageTable.h"
#include <cstring>
#include <utility>

namespace engine::text {

LanguageTable::LanguageTable(FileReader reader, LanguageIds languages)
    : m_reader(std::move(reader))
    , m_languages(std::move(languages))
{
}

JavaPtr<String> LanguageTable::getLanguageIDString(int language)
{
    // With no id source the static form is given null and returns an empty name.
    return getLanguageIDString(m_languages ? m_languages() : nullptr, language);
}

JavaPtr<String> LanguageTable::getLanguageIDString(const JavaPtr<ByteArray>& languages, int language)
{
    unsigned short name[PARAM_VZ_TEXT_MAX_LANGUAGE_NAME_LENGTH] = {};
    int length = 0;
    // Each language owns a fixed two-byte slot; language 2, for example, starts at byte 4.
    int at = language * PARAM_VZ_TEXT_MAX_LANGUAGE_NAME_LENGTH;
    // A negative language, or one whose slot would run past the id bytes, gives an empty name
    // instead of reading outside the array.
    if (languages && language >= 0 && at + PARAM_VZ_TEXT_MAX_LANGUAGE_NAME_LENGTH <= languages->length) {
        // A name ends at its first 0 byte.
        while (length < PARAM_VZ_TEXT_MAX_LANGUAGE_NAME_LENGTH && languages->span()[at + length] != 0) {
            // Bytes are widened as unsigned, so each id byte becomes one character from 0 to 255.
            name[length] = static_cast<unsigned char>(languages->span()[at + length]);
            ++length;
        }
    }
    return EncString::makeString(name, length);
}

void LanguageTable::loadLanguage(int language)
{
    enc_strings.store(nullptr);
    if (!m_reader)
        return;
    // The length -1 asks the reader for the whole file.
    JavaPtr<ByteArray> file = m_reader(getLanguageIDString(language), -1);
    enc_strings.store(parse(file));
}

JavaPtr<LanguageTable::EncTable> LanguageTable::parse(const JavaPtr<ByteArray>& file)
{
    if (!file || file->length < 2)
        return nullptr;
    const signed char* p = file->span();
    int size = file->length;
    // The entry count is a big-endian signed 16-bit value; a negative count gives an empty table,
    // and the loop then never runs.
    int count = int16_t(uint16_t((static_cast<unsigned char>(p[0]) << 8) | static_cast<unsigned char>(p[1])));
    JavaPtr<EncTable> table = new EncTable(count > 0 ? count : 0);
    int at = 2;
    for (int id = 0; id < count && at < size; ++id) {
        // A single 0 byte stands for an absent entry; its id stays null and the walk moves on by
        // one byte.
        if (p[at] == 0) {
            ++at;
            continue;
        }
        // The bytes left are passed so that an entry claiming more than the file holds comes back
        // invalid.
        EncLayout l = EncLayout::read(p + at, size - at);
        if (!l.valid)
            break;
        JavaPtr<ByteArray> entry = new ByteArray(l.size);
        memcpy(entry->span(), p + at, size_t(l.size));
        table->span()[id] = entry;
        at += l.size;
    }
    return table;
}

JavaPtr<ByteArray> LanguageTable::getENCString(int textId)
{
    JavaPtr<EncTable> table = enc_strings.load();
    if (!table || textId < 0 || textId >= table->length)
        return nullptr;
    return table->span()[textId];
}

JavaPtr<String> LanguageTable::getString(int textId)
{
    JavaPtr<ByteArray> enc = getENCString(textId);
    return enc ? EncString::getStringFromENCString(enc) : nullptr;
}

} // namespace engine::text
