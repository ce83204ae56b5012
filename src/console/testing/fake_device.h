#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "console/device.h"

// Thrown when the program waits for a key and the script has none left; the test then looks at
// what the program left behind.
struct ScriptEnded {};

// A device for tests: keys from a script, sounds and printer bytes recorded, a settable clock,
// no sleeping.
class FakeDevice : public Device {
public:
    // Each key is handed over when the program next waits with nothing pending.
    void pressKeys(std::initializer_list<std::string> keys);
    void pressKey(const std::string& key) { script_.push_back(key); }
    // A key that arrives while the program is busy: after that many more device look-ups.
    void pressKeyAfter(int lookups, const std::string& key);
    // Keys that arrive all at once, as a paste does: handed over together at the next look-up.
    void keysArriveNow(const std::vector<std::string>& keys);

    DeviceInput takeInput() override;
    void idle(const Screen& screen) override;
    void pace(Pace what, const Screen& screen) override;
    void flush(const Screen& screen) override;
    bool hasPage(int page) const override { return page < pageCount; }
    bool beep() override;
    bool playTone(double hertz, double ticks) override;
    bool printerWrite(const std::string& bytes) override;
    LocalTime now() override;

    struct Tone {
        double hertz, ticks;
    };
    // In the order the program made them: "beep" or "tone".
    std::vector<std::string> sounds;
    std::vector<Tone> tones;
    int beeps = 0;
    std::string printed;  // every byte sent to the printer
    // The printer's jobs: each page that a form feed ended, the form feed included.
    std::vector<std::string> jobs() const;
    // What follows the last form feed: the page still open, handed over when the program ends.
    std::string openPage() const;
    bool printerReady = true;
    bool soundAvailable = true;
    int pageCount = 3;
    LocalTime clock;
    // Readings the clock moves to, one per look at it, before it stays at the last.
    std::deque<LocalTime> clockReadings;
    int idles = 0;
    // Runs at every wait before the next key is handed over, with the number of the wait.
    std::function<void(int)> onWait;
    // Runs whenever the program has the screen shown as it stands.
    std::function<void(const Screen&)> onShow;
    int ballSteps = 0;
    int chuteCounts = 0;
    int toneTicks = 0;

private:
    std::deque<std::string> script_;
    std::vector<std::string> ready_;
    struct DelayedKey {
        int lookups;
        std::string key;
    };
    std::vector<DelayedKey> delayed_;
};
