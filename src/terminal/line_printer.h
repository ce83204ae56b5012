#pragma once

#include <string>

// The printer as the program sees it: a stream of bytes in which a form feed ends the page. Each
// page goes to the system's default print destination as a job of its own, through `program -s`
// with the page on its standard input.
class LinePrinter {
  public:
    explicit LinePrinter(std::string program = "lp");
    // A page still open is printed now.
    ~LinePrinter();
    LinePrinter(const LinePrinter&) = delete;
    LinePrinter& operator=(const LinePrinter&) = delete;

    // False when a page these bytes ended could not be printed; that page is dropped.
    bool write(const std::string& bytes);

  private:
    bool endPage();

    std::string program_;
    std::string page_;
};
