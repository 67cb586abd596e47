/*
 * Lists the device's own addresses as numeric text, one IP family per call, from the system's list
 * of interfaces.
 */
#include "engine/io/network.h"

#include <ifaddrs.h>
#include <netdb.h>

std::vector<std::string> Network::LocalAddresses(bool wantsIpv6) {
  std::vector<std::string> addresses;
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return addresses;
  for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
    // An interface may have no address at all, so the null check must come before the family is
    // read.
    if (!entry->ifa_addr || entry->ifa_addr->sa_family != (wantsIpv6 ? AF_INET6 : AF_INET)) continue;
    char text[NI_MAXHOST];
    const socklen_t size = wantsIpv6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    if (getnameinfo(entry->ifa_addr, size, text, sizeof text, nullptr, 0, NI_NUMERICHOST) == 0)
      addresses.emplace_back(text);
  }
  freeifaddrs(interfaces);
  return addresses;
}
