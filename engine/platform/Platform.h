#pragma once
// Facts about the device and the application, and the few things the game asks of the operating
// system: opening an address in the desktop's handler and quitting.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Platform {
public:
    // Starts an external program from an argument vector (argv[0] is the program); answers whether it
    // could be started. The default runs the program without a shell; tests inject their own.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // The application's package id: the one place it is written down.
    static constexpr const char* kPackageId = "com.tessara.game";

    Platform();

    // The version of this build ("0.1.0").
    const std::string& AppVersion() const { return appVersion_; }
    std::string PackageId() const { return kPackageId; }
    // The machine's product name, or "Desktop" when it cannot be read.
    const std::string& DeviceModel() const { return deviceModel_; }
    // The operating system's pretty name and kernel, e.g. "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0)".
    const std::string& OperatingSystem() const { return operatingSystem_; }
    // Physical memory in megabytes (0 when unknown).
    int SystemMemoryMB() const { return systemMemoryMB_; }
    // Tests pretend to be a device with this much memory.
    void SetSystemMemoryMB(int megabytes) { systemMemoryMB_ = megabytes; }

    // Whether the game may assume the internet can be reached: a setting (default reachable), turned
    // off by --offline and by tests.
    bool InternetReachable() const { return internetReachable_; }
    void SetInternetReachable(bool reachable) { internetReachable_ = reachable; }

    // Opens an http, https, mailto or store ("market:") address with xdg-open. Other schemes and
    // addresses with control characters or spaces are refused with a log line.
    bool OpenUrl(const std::string& url);
    static bool IsOpenableUrl(const std::string& url);
    void SetLauncher(Launcher launcher);

    // Asks the running engine to quit at the end of the frame.
    void Quit();

    // The part of the screen that no cut-out or rounded corner covers, in pixels with the origin at the
    // bottom-left. A desktop window is safe everywhere; margins can be set to simulate a phone's notch.
    struct SafeRect {
        float x = 0, y = 0, width = 0, height = 0;
        bool operator==(const SafeRect&) const = default;
    };
    struct SafeMargins {
        float top = 0, bottom = 0, left = 0, right = 0;
    };
    SafeRect SafeArea(float screenWidth, float screenHeight) const;
    void SetSafeMargins(SafeMargins margins) { safeMargins_ = margins; }

private:
    std::string appVersion_;
    std::string deviceModel_;
    std::string operatingSystem_;
    int systemMemoryMB_ = 0;
    bool internetReachable_ = true;
    SafeMargins safeMargins_;
    Launcher launcher_;
};

} // namespace engine
