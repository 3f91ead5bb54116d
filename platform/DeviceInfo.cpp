/*
 * Fills a snapshot from the host name, the DMI product file and uname; a failed host name or uname
 * call leaves its field empty.
 */
#include "platform/DeviceInfo.h"

#include <fstream>
#include <sys/utsname.h>
#include <unistd.h>

namespace platform {

DeviceInfo DeviceInfo::Current() {
    DeviceInfo info;
    // The last byte stays zero, so a name cut to fit still ends.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0)
        info.deviceName = host;
    std::ifstream model("/sys/devices/virtual/dmi/id/product_name");
    if (!std::getline(model, info.deviceModel) || info.deviceModel.empty())
        info.deviceModel = "desktop";
    utsname u{};
    if (uname(&u) == 0)
        info.operatingSystem = std::string(u.sysname) + " " + u.release + " " + u.machine;
    return info;
}

} // namespace platform
