#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>

// The printer as the program sees it: a stream of bytes in which a form feed ends the page. Each
// page goes to the system's default print destination as a job of its own, through `program -s`
// with the page on its standard input. A worker hands the pages over one after another, so that
// a slow print service holds up nothing but the pages behind it; a page it fails to take is
// dropped.
class LinePrinter {
public:
    // A print service that has not taken a page this long after it was handed over is not going
    // to: the job is ended and the next page goes.
    static constexpr std::chrono::milliseconds kJobDeadline{5000};

    explicit LinePrinter(std::string program = "lp",
                         std::chrono::milliseconds jobDeadline = kJobDeadline);
    // The pages not yet handed over, and one still open, go to the print program now, without
    // waiting for it; a job under way is left to finish on its own.
    ~LinePrinter();
    LinePrinter(const LinePrinter&) = delete;
    LinePrinter& operator=(const LinePrinter&) = delete;

    // False when a page these bytes ended cannot be queued, or the open page has no room left
    // for them: those are dropped.
    bool write(const std::string& bytes);

private:
    struct Jobs;

    bool endPage();

    std::string page_;
    std::unique_ptr<Jobs> jobs_;
    std::thread worker_;
};
