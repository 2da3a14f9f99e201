// Known answers for the engine's MD5, Base64 and AES-256-CBC with zero padding.
#include <gtest/gtest.h>

#include <string>

#include "engine/crypto/aes256_cbc.h"
#include "engine/crypto/base64.h"
#include "engine/crypto/md5.h"

namespace {

std::string FromHex(std::string_view hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return out;
}

TEST(Crypto, Md5HexMatchesKnownDigests) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
    };
    for (const auto& [text, digest] : cases) EXPECT_EQ(eng::Md5Hex(text), digest) << text;
}

TEST(Crypto, Base64RoundTripsWithExactLengths) {
    const std::pair<std::string, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0\xff\x10", 3), "AP8Q"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(eng::Base64Encode(bytes), text);
        auto decoded = eng::Base64Decode(text);
        ASSERT_TRUE(decoded.has_value()) << text;
        EXPECT_EQ(*decoded, bytes) << text;
    }
}

TEST(Crypto, Base64RejectsBrokenText) {
    for (const char* text : {"Zm9", "Zm9v!", "Zg=", "Z===", "Zg==Zg", "=Zg=", "\xc3\xa9"}) {
        EXPECT_FALSE(eng::Base64Decode(text).has_value()) << text;
    }
}

TEST(Crypto, AesMatchesTheStandardVectorAndPadsWithZeros) {
    // NIST SP 800-38A, F.2.5 (CBC-AES256), first block.
    const std::string key =
        FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const std::string iv = FromHex("000102030405060708090a0b0c0d0e0f");
    auto aes = eng::Aes256Cbc::Create(key, iv);
    ASSERT_TRUE(aes.has_value());
    EXPECT_EQ(aes->Encrypt(FromHex("6bc1bee22e409f96e93d7e117393172a")),
              FromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"));

    // Lengths: zero padding to whole blocks, no extra block for a whole one, empty stays empty.
    const std::pair<size_t, size_t> lengths[] = {{0, 0}, {1, 16}, {15, 16}, {16, 16}, {17, 32}};
    for (const auto& [in, out] : lengths) {
        const std::string plain(in, 'x');
        const std::string cipher = aes->Encrypt(plain);
        EXPECT_EQ(cipher.size(), out) << in;
        EXPECT_EQ(aes->Decrypt(cipher), plain) << in;
    }
    // The padding is zeros: a text ending in zero bytes loses them, as with any zero padding.
    EXPECT_EQ(aes->Decrypt(aes->Encrypt(std::string("ab\0\0", 4))), "ab");
    // Every call starts from the same IV: equal texts give equal ciphertexts.
    EXPECT_EQ(aes->Encrypt("same"), aes->Encrypt("same"));
}

TEST(Crypto, AesRefusesBadSizes) {
    EXPECT_FALSE(eng::Aes256Cbc::Create(std::string(16, 'k'), std::string(16, 'i')).has_value());
    EXPECT_FALSE(eng::Aes256Cbc::Create(std::string(32, 'k'), std::string(15, 'i')).has_value());
    auto aes = eng::Aes256Cbc::Create(std::string(32, 'k'), std::string(16, 'i'));
    ASSERT_TRUE(aes.has_value());
    EXPECT_FALSE(aes->Decrypt(std::string(15, 'c')).has_value());
    EXPECT_FALSE(aes->Decrypt(std::string(17, 'c')).has_value());
}

}  // namespace
