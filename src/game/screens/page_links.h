#pragma once
// The addresses of the pages the game opens in the browser: the terms of use, the privacy
// statement, the service page and the game's store page. They are settings: the shipped
// resources/page_links.json, then <data dir>/page_links.json, each overriding only the members
// it has. A missing or broken file is one log line; the earlier value stays.
#include <string>

struct PageLinks {
    std::string termsOfUse = "https://orbstrike.example.com/terms";
    std::string privacy = "https://orbstrike.example.com/privacy";
    std::string service = "https://orbstrike.example.com/service";
    std::string storePage = "https://orbstrike.example.com/store";

    /// The settings in use, read on first use.
    static const PageLinks& Get();
    /// Reads the files again (after the resource or data folder changed, and in tests).
    static void Reload();
    /// Applies the members of one JSON text; false (logged with source) when it is not an
    /// object. Members of the wrong kind are logged and skipped.
    bool Apply(const std::string& text, const std::string& source);
};
