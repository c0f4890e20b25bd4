/*
 * Reads, writes, deletes and lists text entries in the browser's localStorage from C++, through
 * small JavaScript functions compiled in with EM_JS. The members pass pointers and lengths down;
 * the JavaScript side catches exceptions and answers with a status or a null pointer, which the
 * members turn into false or nullopt. Text coming back sits in the wasm heap, is copied into a
 * std::string and is freed before the member returns.
 */
#include "engine/storage/backends/LocalStorageArea.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

namespace engine {

namespace {

// Strings cross as (pointer, length) into JS, and come back in memory from malloc that the
// caller frees. A status comes back through *state: 1 found, 0 missing, -1 failed.

// clang-format off
EM_JS(char*, mt_local_get, (const char* key, int keyLength, int* state), {
    try {
        var value = window.localStorage.getItem(UTF8ToString(key, keyLength));
        // getItem gives null for a missing key but an empty string for a stored empty value, so
        // the test is against null. state is a byte address while HEAP32 counts in 4-byte units,
        // hence the shift: address 5248 is index 1312.
        if (value === null) { HEAP32[state >> 2] = 0; return 0; }
        var size = lengthBytesUTF8(value) + 1;
        var text = _malloc(size);
        stringToUTF8(value, text, size);
        HEAP32[state >> 2] = 1;
        return text;
    } catch (e) {
        HEAP32[state >> 2] = -1;
        return 0;
    }
});

EM_JS(int, mt_local_set, (const char* key, int keyLength, const char* value, int valueLength), {
    try {
        window.localStorage.setItem(UTF8ToString(key, keyLength), UTF8ToString(value, valueLength));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, mt_local_remove, (const char* key, int keyLength), {
    try {
        window.localStorage.removeItem(UTF8ToString(key, keyLength));
        return 1;
    } catch (e) {
        return 0;
    }
});

// The matching keys, each followed by a zero byte, then one more zero byte.
EM_JS(char*, mt_local_keys, (const char* prefix, int prefixLength), {
    try {
        var start = UTF8ToString(prefix, prefixLength);
        var storage = window.localStorage;
        var found = [];
        for (var i = 0; i < storage.length; ++i) {
            var key = storage.key(i);
            if (key !== null && key.startsWith(start)) found.push(key);
        }
        // One byte for the final zero, then the UTF-8 length of each key plus its own zero: "a"
        // and "bc" need 1 + 2 + 3 = 6 bytes. With no match the block is that one zero byte, so an
        // empty list stays distinct from the null of a failure.
        var size = 1;
        for (var k = 0; k < found.length; ++k) size += lengthBytesUTF8(found[k]) + 1;
        var text = _malloc(size);
        var at = text;
        for (var j = 0; j < found.length; ++j) {
            var length = lengthBytesUTF8(found[j]) + 1;
            stringToUTF8(found[j], at, length);
            at += length;
        }
        HEAPU8[at] = 0;
        return text;
    } catch (e) {
        return 0;
    }
});
// clang-format on

}  // namespace

bool LocalStorageArea::Get(std::string_view key, std::optional<std::string>& value) {
    int state = -1;
    char* text = mt_local_get(key.data(), static_cast<int>(key.size()), &state);
    value.reset();
    if (state == 1 && text) value = std::string(text);
    std::free(text);
    // A missing key is a successful read with no value; false is kept for state -1.
    return state >= 0;
}

bool LocalStorageArea::Set(std::string_view key, std::string_view value) {
    return mt_local_set(key.data(), static_cast<int>(key.size()), value.data(),
                        static_cast<int>(value.size())) == 1;
}

bool LocalStorageArea::Remove(std::string_view key) {
    return mt_local_remove(key.data(), static_cast<int>(key.size())) == 1;
}

std::optional<std::vector<std::string>> LocalStorageArea::Keys(std::string_view prefix) {
    char* text = mt_local_keys(prefix.data(), static_cast<int>(prefix.size()));
    if (!text) return std::nullopt;
    std::vector<std::string> keys;
    for (const char* at = text; *at; at += keys.back().size() + 1) keys.emplace_back(at);
    std::free(text);
    return keys;
}

}  // namespace engine
