#pragma once
// The loaded language's texts, one ENC string per text id, read from the bundle file named by the language id.
#include "engine/text/EncString.h"
#include "platform/SharedRef.h"
#include <functional>

namespace engine::text {

class LanguageTable {
public:
    static constexpr int PARAM_VZ_TEXT_NUM_LANGUAGES = 5;
    static constexpr int PARAM_VZ_TEXT_MAX_LANGUAGE_NAME_LENGTH = 2;

    using EncTable = JArray<JavaPtr<ByteArray>>;
    // loadFileFromJar(name, -1) of the resource handler: the whole bundle file, empty or null when missing.
    using FileReader = std::function<JavaPtr<ByteArray>(const JavaPtr<String>& name, int length)>;
    // The language ids of the resource map, two bytes per language.
    using LanguageIds = std::function<JavaPtr<ByteArray>()>;

    LanguageTable(FileReader reader, LanguageIds languages);

    // The table of the loaded language; null until one has loaded. The loading thread replaces it while the
    // game thread looks texts up.
    platform::SharedRef<EncTable> enc_strings;

    JavaPtr<String> getLanguageIDString(int language);
    static JavaPtr<String> getLanguageIDString(const JavaPtr<ByteArray>& languages, int language);

    void loadLanguage(int language);

    // Null for an absent entry, an id outside the table, or no table.
    JavaPtr<ByteArray> getENCString(int textId);
    JavaPtr<String> getString(int textId);

    // The entries of a language file. The walk stops at the first entry that does not fit its header or the
    // file; the entries after it stay null. Null when the file is too short to hold its entry count.
    static JavaPtr<EncTable> parse(const JavaPtr<ByteArray>& file);

private:
    FileReader m_reader;
    LanguageIds m_languages;
};

} // namespace engine::text
