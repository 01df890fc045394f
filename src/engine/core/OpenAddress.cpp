/*
 * Keeps one process-wide opener in a function-local static, built on first use, so
 * SetAddressOpener works however early it is called and OpenAddress sees the latest one.
 */
#include "engine/core/OpenAddress.h"

#include "engine/core/Debug.h"

namespace engine {

namespace {

AddressOpener& Opener() {
    static AddressOpener opener;
    return opener;
}

}  // namespace

bool OpenAddress(std::string_view address) {
    const std::string text(address);
    if (!Opener()) {
        Debug::Log("no browser in this run; the address was ", text);
        return false;
    }
    return Opener()(text);
}

AddressOpener SetAddressOpener(AddressOpener opener) { return std::exchange(Opener(), std::move(opener)); }

}  // namespace engine
