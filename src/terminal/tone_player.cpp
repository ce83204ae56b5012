#include "terminal/tone_player.h"

#include <alsa/asoundlib.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "terminal/square_wave.h"

namespace {

constexpr int kSampleRate = 48000;
// A quarter of full scale: plainly audible without being harsh.
constexpr std::int16_t kAmplitude = 8192;
// Pieces of 20 ms: short enough that stopping is prompt, long enough to keep the device fed.
constexpr std::int64_t kPiece = kSampleRate / 50;
constexpr unsigned kLatencyMicroseconds = 100000;
// How long a caller may wait for the device to open before the first tone.
constexpr auto kOpenWait = std::chrono::milliseconds(1500);

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

snd_pcm_t* openDefaultDevice() {
    // The library reports to stderr on its own, which would scribble over the screen.
    snd_lib_error_set_handler(ignoreAlsaError);
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) return nullptr;
    if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSampleRate,
                           1, kLatencyMicroseconds) < 0) {
        snd_pcm_close(pcm);
        return nullptr;
    }
    return pcm;
}

}  // namespace

struct TonePlayer::Worker {
    struct Tone {
        double hertz;
        std::int64_t samples;
    };
    enum class Device { opening, ready, missing };

    std::mutex mutex;
    std::condition_variable changed;
    Device device = Device::opening;
    std::deque<Tone> queue;
    std::atomic<bool> stopping{false};
    std::thread thread;

    void run() {
        snd_pcm_t* pcm = openDefaultDevice();
        {
            std::lock_guard lock(mutex);
            device = pcm ? Device::ready : Device::missing;
        }
        changed.notify_all();
        if (!pcm) return;
        for (;;) {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return stopping || !queue.empty(); });
            if (stopping) break;
            const Tone tone = queue.front();
            queue.pop_front();
            const bool lastForNow = queue.empty();
            lock.unlock();
            if (!sound(pcm, tone)) {
                lock.lock();
                device = Device::missing;
                queue.clear();
                break;
            }
            // Let the tail of the last tone play out instead of leaving it in the buffer.
            if (lastForNow && !stopping) snd_pcm_drain(pcm);
        }
        snd_pcm_drop(pcm);
        snd_pcm_close(pcm);
    }

    // False when the device has gone for good.
    bool sound(snd_pcm_t* pcm, const Tone& tone) {
        for (std::int64_t first = 0; first < tone.samples && !stopping; first += kPiece) {
            const auto piece = squareWave(tone.hertz, kSampleRate, first,
                                          std::min(kPiece, tone.samples - first), kAmplitude);
            const std::int16_t* next = piece.data();
            auto left = static_cast<snd_pcm_uframes_t>(piece.size());
            while (left > 0 && !stopping) {
                if (snd_pcm_state(pcm) == SND_PCM_STATE_SETUP && snd_pcm_prepare(pcm) < 0)
                    return false;
                snd_pcm_sframes_t written = snd_pcm_writei(pcm, next, left);
                if (written < 0) {
                    // An underrun or a suspend is got over; anything else means no device.
                    if (snd_pcm_recover(pcm, static_cast<int>(written), 1) < 0) return false;
                    continue;
                }
                next += written;
                left -= static_cast<snd_pcm_uframes_t>(written);
            }
        }
        return true;
    }
};

TonePlayer::TonePlayer() : worker_(std::make_unique<Worker>()) {
    // Signals meant for the program (keys, resizes, quit requests) go to the thread that waits
    // for them, not to the sound worker or the threads the sound library may start.
    sigset_t asynchronous, previous;
    sigfillset(&asynchronous);
    for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS})
        sigdelset(&asynchronous, fault);
    pthread_sigmask(SIG_BLOCK, &asynchronous, &previous);
    try {
        worker_->thread = std::thread([worker = worker_.get()] { worker->run(); });
    } catch (const std::system_error&) {
        worker_->device = Worker::Device::missing;
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

TonePlayer::~TonePlayer() {
    {
        std::lock_guard lock(worker_->mutex);
        worker_->stopping = true;
        worker_->queue.clear();
    }
    worker_->changed.notify_all();
    if (worker_->thread.joinable()) worker_->thread.join();
}

bool TonePlayer::play(double hertz, double seconds) {
    if (!std::isfinite(hertz) || !std::isfinite(seconds) || seconds < 0) return false;
    std::unique_lock lock(worker_->mutex);
    worker_->changed.wait_for(lock, kOpenWait,
                              [&] { return worker_->device != Worker::Device::opening; });
    if (worker_->device != Worker::Device::ready) return false;
    const std::int64_t samples = samplesFor(seconds, kSampleRate);
    if (samples == 0) return true;
    worker_->queue.push_back({hertz, samples});
    lock.unlock();
    worker_->changed.notify_all();
    return true;
}
