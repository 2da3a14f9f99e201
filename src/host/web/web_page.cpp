#include "host/web/web_page.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace {

// The answer as a text on the wasm heap, which the caller frees. (JavaScript, which the C++
// formatter would break.)
// clang-format off
EM_JS(char*, orb_page_call, (const char* method, const char* args), {
    let reply;
    try {
        const call = Module["orbHostCall"];
        reply = call ? call(UTF8ToString(method), UTF8ToString(args))
                     : JSON.stringify({error: "the page has no host"});
    } catch (e) {
        reply = JSON.stringify({error: "the page threw: " + e});
    }
    if (typeof reply !== "string") reply = String(reply);
    const size = lengthBytesUTF8(reply) + 1;
    const text = _malloc(size);
    stringToUTF8(reply, text, size);
    return text;
});
// clang-format on

}  // namespace

WebHost::Page WebPage() {
    return [](std::string_view method, const std::string& args) {
        const std::string name(method);
        std::unique_ptr<char, decltype(&std::free)> reply(orb_page_call(name.c_str(), args.c_str()),
                                                          &std::free);
        return std::string(reply ? reply.get() : "");
    };
}
