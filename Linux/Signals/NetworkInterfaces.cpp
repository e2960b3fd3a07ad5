/*
 * Lists the network interfaces by folding the system's list, which has an entry for each address,
 * into one item per name, sorted by name.
 */
#include "Linux/Signals/NetworkInterfaces.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <map>

namespace beamwisp::NetworkInterfaces {

std::vector<NetworkInterface> merged(const std::vector<AddressEntry>& entries) {
    std::map<std::string, NetworkInterface> byName;
    for (const auto& entry : entries) {
        auto& interface = byName.try_emplace(entry.name, NetworkInterface{entry.name}).first->second;
        // One matching entry is enough: "eth0" with an IPv6 and an IPv4 entry has IPv4, whatever
        // their order.
        interface.isUp = interface.isUp || entry.isUp;
        interface.hasIPv4 = interface.hasIPv4 || entry.isIPv4;
    }
    std::vector<NetworkInterface> interfaces;
    for (auto& [name, interface] : byName) interfaces.push_back(std::move(interface));
    return interfaces;
}

std::vector<NetworkInterface> current() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return {};
    std::vector<AddressEntry> entries;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_name) continue;
        // The name is copied, as the list is freed before merging. An interface without an address
        // has a null ifa_addr, but still counts.
        entries.push_back({entry->ifa_name, (entry->ifa_flags & IFF_UP) != 0,
                           entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET});
    }
    ::freeifaddrs(list);
    return merged(entries);
}

}  // namespace beamwisp::NetworkInterfaces
