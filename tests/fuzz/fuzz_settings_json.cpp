// Any bytes as the stored shortcut or schedule: decoding never crashes, and whatever decodes
// encodes back to the same value.
#include "keycombo.h"
#include "schedulerule.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    if (const auto combo = KeyCombo::fromJson(bytes)) {
        if (KeyCombo::fromJson(combo->toJson()) != combo)
            std::abort();
    }
    if (const auto rules = ScheduleRule::decodeList(bytes)) {
        if (ScheduleRule::decodeList(ScheduleRule::encodeList(*rules)) != rules)
            std::abort();
    }
    return 0;
}
