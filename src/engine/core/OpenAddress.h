// Opening an address (the store page, the privacy policy) in the system browser. The game calls
// OpenAddress; the window installs the platform's opener (engine/platform/SystemBrowser.h), and a
// test puts a stand-in in its place that records the exact address handed over. With no opener
// installed (headless runs) the address is only written to the debug log.
//
//     engine::OpenAddress(Settings::Current().privacyPolicyAddress);
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Answers whether the address was handed to a browser. Whoever counts an opened address (the
// store page counts as rated) counts it only then.
using AddressOpener = std::function<bool(const std::string& address)>;

bool OpenAddress(std::string_view address);
AddressOpener SetAddressOpener(AddressOpener opener);   // gives the previous one

// For tests: a stand-in opener for one scope that keeps every address it was handed, in order.
class ScopedAddressOpener {
public:
    ScopedAddressOpener()
        : previous_(SetAddressOpener([this](const std::string& address) {
              opened.push_back(address);
              return opens;
          })) {}
    ~ScopedAddressOpener() { SetAddressOpener(std::move(previous_)); }
    ScopedAddressOpener(const ScopedAddressOpener&) = delete;
    ScopedAddressOpener& operator=(const ScopedAddressOpener&) = delete;

    std::vector<std::string> opened;
    bool opens = true;   // false: every address is refused, as a blocked new tab is

private:
    AddressOpener previous_;
};

}  // namespace engine
