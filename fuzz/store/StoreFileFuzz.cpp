// Any database file and write-ahead log beside it through the store: the journal check, the
// recovery of a log beside an empty file, moving damaged files aside, every typed read of every
// value, then a transaction and a flush. Never a crash or a sanitizer report.
//
// Input: 4 bytes (little-endian) giving the length of the database part, the database, then the
// log; a log part of zero bytes means no -wal file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/store/UserStore.h"
#include "fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzscratch::quietLogs();
    if (size < 4) return 0;
    uint32_t mainSize;
    std::memcpy(&mainSize, data, 4);
    size_t mainLen = std::min<size_t>(mainSize, size - 4);
    const uint8_t* main = data + 4;
    const std::string path = fuzzscratch::write("store.sqlite", main, mainLen);
    if (size - 4 > mainLen)
        fuzzscratch::write("store.sqlite-wal", main + mainLen, size - 4 - mainLen);
    {
        auto store = eng::UserStore::create(path);
        long sum = 0;
        store->forEach([&](const std::string& key, const eng::UserStore::AnyValue&) {
            sum += store->getBoolForKey(key) + store->getIntegerForKey(key, 1);
            sum += static_cast<long>(store->getFloatForKey(key) == 0.5f);
            sum += static_cast<long>(store->getDoubleForKey(key) == 0.25);
            sum += static_cast<long>(store->getStringForKey(key).size());
        });
        {
            eng::UserStore::Transaction save(*store);
            store->setIntegerForKey("plmzkC1", static_cast<int>(sum));
            store->setStringForKey("plmzkT1", "n");
            save.commit();
        }
        store->deleteValueForKey("plmzkC1");
        store->flush();
    }
    fuzzscratch::clear();
    return 0;
}
