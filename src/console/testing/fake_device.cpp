/*
 * Keys reach the program in two stages: they wait in script_, each idle call moves one to ready_,
 * and the next takeInput hands over all that is there. Keys meant for a busy program skip the
 * script, going to ready_ at once or after a countdown in delayed_. Output calls only record or
 * count, so a test can inspect them afterwards.
 */
#include "console/testing/fake_device.h"

void FakeDevice::pressKeys(std::initializer_list<std::string> keys) {
    for (const auto& k : keys) script_.push_back(k);
}

void FakeDevice::pressKeyAfter(int lookups, const std::string& key) {
    delayed_.push_back({lookups, key});
}

void FakeDevice::keysArriveNow(const std::vector<std::string>& keys) {
    ready_.insert(ready_.end(), keys.begin(), keys.end());
}

DeviceInput FakeDevice::takeInput() {
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        // The count is tested before it drops: with 2, two look-ups pass the key over and the
        // third delivers it.
        if (it->lookups-- > 0) {
            ++it;
            continue;
        }
        ready_.push_back(it->key);
        it = delayed_.erase(it);
    }
    DeviceInput input;
    // The swap also empties ready_, so no key is handed over twice.
    input.keys.swap(ready_);
    return input;
}

void FakeDevice::idle(const Screen&) {
    ++idles;
    // Runs before the script is checked, so the callback can still add the key that this wait
    // needs.
    if (onWait) onWait(idles);
    if (script_.empty()) throw ScriptEnded{};
    ready_.push_back(script_.front());
    script_.pop_front();
}

void FakeDevice::flush(const Screen& screen) {
    if (onShow) onShow(screen);
}

void FakeDevice::pace(Pace what, const Screen&) {
    switch (what) {
        case Pace::BallStep:
            ++ballSteps;
            break;
        case Pace::ChuteCount:
            ++chuteCounts;
            break;
        case Pace::ToneTick:
            ++toneTicks;
            break;
    }
}

bool FakeDevice::beep() {
    ++beeps;
    sounds.push_back("beep");
    return true;
}

bool FakeDevice::playTone(double hertz, double ticks) {
    if (!soundAvailable) return false;
    tones.push_back({hertz, ticks});
    sounds.push_back("tone");
    return true;
}

bool FakeDevice::printerWrite(const std::string& bytes) {
    if (!printerReady) return false;
    printed += bytes;
    return true;
}

// "a\fb\fc" gives the jobs "a\f" and "b\f"; the c after the last form feed is left to openPage.
std::vector<std::string> FakeDevice::jobs() const {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t feed = printed.find('\f'); feed != std::string::npos;
         feed = printed.find('\f', start)) {
        out.push_back(printed.substr(start, feed + 1 - start));
        start = feed + 1;
    }
    return out;
}

std::string FakeDevice::openPage() const {
    const std::size_t last = printed.rfind('\f');
    return last == std::string::npos ? printed : printed.substr(last + 1);
}

// Each reading taken is stored in clock, so once the queue is empty the last one repeats.
LocalTime FakeDevice::now() {
    if (!clockReadings.empty()) {
        clock = clockReadings.front();
        clockReadings.pop_front();
    }
    return clock;
}
