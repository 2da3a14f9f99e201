// orb_scramble: turns the readable table sources (resources/tables/<name>.json) into the
// scrambled text resources the game reads (Data/<name>), with the loader's own XOR routine and
// key. It refuses a table that is not a JSON array of objects or repeats a "key", so broken data
// fails the build instead of the game.
//
//   orb_scramble KEY --out-dir DIR TABLE.json...   scramble each table into DIR/<name>
//   orb_scramble KEY --decode FILE                 print a scrambled table's plain text
// where KEY is --keys FILE (the game's key settings, resources/Data/keys.json) or --key KEY.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/paths.h"
#include "engine/crypto/xor_scrambler.h"
#include "game/core/key_settings.h"
#include "game/core/table_key.h"

namespace fs = std::filesystem;

namespace {

int Fail(const std::string& what) {
    std::fprintf(stderr, "orb_scramble: %s\n", what.c_str());
    return 1;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: orb_scramble (--keys FILE | --key KEY) --out-dir DIR TABLE.json...\n"
                 "       orb_scramble (--keys FILE | --key KEY) --decode FILE\n");
    return 2;
}

// A table must be an array of objects, and a member "key" may not repeat.
std::string CheckRows(const std::string& plain) {
    nlohmann::json rows;
    try {
        rows = nlohmann::json::parse(plain);
    } catch (const nlohmann::json::exception& e) {
        return std::string("not valid JSON: ") + e.what();
    }
    if (!rows.is_array()) return "not a JSON array of rows";
    std::set<std::string> keys;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].is_object()) return "row " + std::to_string(i) + " is not an object";
        auto key = rows[i].find("key");
        if (key != rows[i].end() && !keys.insert(key->dump()).second) {
            return "row " + std::to_string(i) + " repeats key " + key->dump();
        }
    }
    return {};
}

bool WriteAtomically(const fs::path& file, const std::string& bytes) {
    fs::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    return !ec;
}

int ScrambleTable(const fs::path& source, const fs::path& outDir, std::u16string_view key) {
    const std::string name = source.filename().string();
    const auto bytes = eng::Paths::ReadFile(source);
    if (!bytes) return Fail(name + ": cannot read it");
    const auto units = eng::Utf8ToUtf16(*bytes);
    if (!units) return Fail(name + ": not UTF-8 text");
    // The loader trims before it descrambles, so the key starts at the first kept character.
    const std::u16string plain(eng::TrimWhiteSpace(*units));
    const std::string plainUtf8 = *eng::Utf16ToUtf8(plain);
    if (auto problem = CheckRows(plainUtf8); !problem.empty()) return Fail(name + ": " + problem);

    const std::u16string scrambled = eng::XorScrambler::Apply(plain, key);
    if (eng::TrimWhiteSpace(scrambled).size() != scrambled.size()) {
        return Fail(name +
                    ": the scrambled text begins or ends with white space, which the "
                    "loader would trim away");
    }
    if (eng::XorScrambler::Apply(scrambled, key) != plain) {
        return Fail(name + ": the scrambled text does not descramble to the source");
    }
    const auto out = eng::Utf16ToUtf8(scrambled);
    if (!out) return Fail(name + ": the key breaks a surrogate pair of the text");
    const fs::path target = outDir / source.stem();
    if (!WriteAtomically(target, *out)) return Fail("cannot write " + target.string());
    return 0;
}

int Decode(const fs::path& file, std::u16string_view key) {
    const auto bytes = eng::Paths::ReadFile(file);
    if (!bytes) return Fail(file.string() + ": cannot read it");
    const auto units = eng::Utf8ToUtf16(*bytes);
    if (!units) return Fail(file.string() + ": not UTF-8 text");
    const auto plain = eng::Utf16ToUtf8(eng::XorScrambler::Apply(eng::TrimWhiteSpace(*units), key));
    if (!plain) return Fail(file.string() + ": does not descramble to text with this key");
    std::fwrite(plain->data(), 1, plain->size(), stdout);
    std::fputc('\n', stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string key;
    fs::path keysFile, outDir, decode;
    std::vector<fs::path> tables;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if ((arg == "--key" || arg == "--keys" || arg == "--out-dir" || arg == "--decode") &&
            i + 1 >= argc) {
            return Usage();
        }
        if (arg == "--key") {
            key = argv[++i];
        } else if (arg == "--keys") {
            keysFile = argv[++i];
        } else if (arg == "--out-dir") {
            outDir = argv[++i];
        } else if (arg == "--decode") {
            decode = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else if (arg.starts_with("--")) {
            return Usage();
        } else {
            tables.emplace_back(arg);
        }
    }
    if (key.empty() && !keysFile.empty()) {
        // The file alone: what the build scrambles with does not change with the environment.
        const auto settings = KeySettings::Read(keysFile, nullptr);
        if (!settings.tableKey) return Fail(keysFile.string() + " holds no valid table key");
        key = *settings.tableKey;
    }
    if (key.empty()) return Usage();
    if (!IsValidTableKey(key)) return Fail("the key must be 8 letters from a to z");
    const std::u16string keyUnits(key.begin(), key.end());
    if (!decode.empty())
        return tables.empty() && outDir.empty() ? Decode(decode, keyUnits) : Usage();
    if (outDir.empty() || tables.empty()) return Usage();

    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) return Fail("cannot create " + outDir.string() + ": " + ec.message());
    int status = 0;
    for (const auto& table : tables) status |= ScrambleTable(table, outDir, keyUnits);
    return status;
}
