/*
 * Loads the cipher key, its IV and the table key, and keeps them for the process. Read parses the
 * file once, picks each value from the environment or the file, then checks its form before
 * storing it. A value that fails stays absent and does not stop the others, except that the cipher
 * needs its key and IV together. Current caches the result of the first Read until a reset empties
 * it.
 */
#include "game/core/key_settings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/json_depth.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/process_state.h"
#include "engine/crypto/aes256_cbc.h"
#include "engine/crypto/base64.h"
#include "game/core/table_key.h"

namespace {

constexpr const char* kCipherKeyField = "prefsCipherKey";
constexpr const char* kCipherIvField = "prefsCipherIV";
constexpr const char* kTableKeyField = "tableKey";

// The function-local static is built at the first call, so its users do not depend on the order in
// which other globals are initialised.
std::optional<KeySettings>& CurrentRef() {
    static std::optional<KeySettings> settings;
    return settings;
}

// Read again at the next use, from the resources and the environment of then.
ORB_REGISTER_RESET(ResetStage::Services, "KeySettings", [] { CurrentRef().reset(); });

// The file's members as texts; an unreadable or malformed file gives none (logged).
nlohmann::json ReadMembers(const std::filesystem::path& file) {
    const auto text = eng::Paths::ReadFile(file);
    if (!text) {
        eng::Log::Error("key settings " + file.string() + " cannot be read");
        return nlohmann::json::object();
    }
    // Checked before parsing, so a text nested too deeply never becomes a document.
    if (!eng::JsonNestingWithin(*text)) {
        eng::Log::Error("key settings " + file.string() + " nest too deeply; ignored");
        return nlohmann::json::object();
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, which fails
    // the object test below just as a valid "[1]" does.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
        eng::Log::Error("key settings " + file.string() + " are not a JSON object; ignored");
        return nlohmann::json::object();
    }
    return doc;
}

// The environment's value of variable; an empty one counts as not set.
const char* Given(const KeySettings::Environment& env, const char* variable) {
    const char* value = env ? env(variable) : nullptr;
    return value && *value ? value : nullptr;
}

// One value: the environment's when set, else the file's text member. Never logs the value.
std::optional<std::string> Value(const nlohmann::json& doc, const std::filesystem::path& file,
                                 const char* field, const char* variable,
                                 const KeySettings::Environment& env) {
    // A given variable wins without a look at the file, so a missing member is then no error. If
    // that value later proves malformed, the file's is not tried in its place.
    if (const char* given = Given(env, variable)) return std::string(given);
    const auto it = doc.find(field);
    if (it == doc.end()) {
        eng::Log::Error(std::string("key settings ") + file.string() + " lack \"" + field +
                        "\" (and " + variable + " is not set)");
        return std::nullopt;
    }
    if (!it->is_string()) {
        eng::Log::Error(std::string("key settings ") + file.string() + ": \"" + field +
                        "\" is not a text");
        return std::nullopt;
    }
    return it->get<std::string>();
}

// Where a value came from, for the log lines.
std::string Source(const char* field, const char* variable, const KeySettings::Environment& env) {
    // Uses the same test as Value, so the log names the source the value really came from.
    return Given(env, variable) ? std::string(variable) : std::string("\"") + field + "\"";
}

}  // namespace

// The key is counted as raw bytes, while the IV is Base64 text whose decoded length counts: 16
// bytes are written as 24 characters.
bool PrefsCipherSettings::Valid() const {
    const auto bytes = eng::Base64Decode(iv);
    return key.size() == eng::Aes256Cbc::kKeySize && bytes &&
           bytes->size() == eng::Aes256Cbc::kBlockSize;
}

KeySettings KeySettings::Read(const std::filesystem::path& file, const Environment& env) {
    // A failed read gives an empty object, so the environment can still supply all three values.
    const nlohmann::json doc = ReadMembers(file);
    KeySettings out;

    auto key = Value(doc, file, kCipherKeyField, kCipherKeyVariable, env);
    auto iv = Value(doc, file, kCipherIvField, kCipherIvVariable, env);
    // With either one missing the cipher stays absent; Value has already logged which.
    if (key && iv) {
        PrefsCipherSettings cipher{std::move(*key), std::move(*iv)};
        // The length is tested apart from Valid so that a failure of Valid in the next branch can
        // only be the IV's, and the message blames the right setting.
        if (cipher.key.size() != eng::Aes256Cbc::kKeySize) {
            eng::Log::Error("key settings: the cipher key (" +
                            Source(kCipherKeyField, kCipherKeyVariable, env) +
                            ") must be 32 bytes, not " + std::to_string(cipher.key.size()));
        } else if (!cipher.Valid()) {
            eng::Log::Error("key settings: the cipher IV (" +
                            Source(kCipherIvField, kCipherIvVariable, env) +
                            ") must be the Base64 of 16 bytes");
        } else {
            out.cipher = std::move(cipher);
        }
    }

    if (auto table = Value(doc, file, kTableKeyField, kTableKeyVariable, env)) {
        // The table key is judged on its own, whatever became of the cipher.
        if (IsValidTableKey(*table)) {
            out.tableKey = std::move(*table);
        } else {
            eng::Log::Error("key settings: the table key (" +
                            Source(kTableKeyField, kTableKeyVariable, env) +
                            ") must be 8 letters from a to z");
        }
    }
    return out;
}

const KeySettings& KeySettings::Current() {
    auto& settings = CurrentRef();
    if (!settings) {
        settings = Read(eng::Paths::ResourceDir() / kResourcePath,
                        [](const char* name) -> const char* { return std::getenv(name); });
    }
    // The reference points into the cached optional and lasts until the next reset; call Current
    // again after one instead of keeping it.
    return *settings;
}
