// The printer: where report lines go when the user asks for a printed report.
#pragma once

#include <string>
#include <vector>

/// A printer that takes the report one byte at a time.
class Printer {
 public:
  virtual ~Printer() = default;
  /// Gets the printer ready for a report; false with a reason when it cannot be used.
  virtual bool start(std::string& why) = 0;
  /// Sends one byte.
  virtual void PRTBYT(unsigned char ICH) = 0;
  /// Ends the report; false with a reason when the printer did not take it.
  virtual bool finish(std::string& why) = 0;
};

/// Hands the report to the system's print spooler (the `lp` command) through a pipe.
class SpoolerPrinter : public Printer {
 public:
  bool start(std::string& why) override;
  void PRTBYT(unsigned char ICH) override;
  bool finish(std::string& why) override;

 private:
  bool sendPending();

  int pipe_ = -1;
  int child_ = -1;
  bool broken_ = false;
  std::string pending_;
};

/// Keeps every byte: the printer of tests.
class CapturingPrinter : public Printer {
 public:
  bool start(std::string&) override { return available; }
  void PRTBYT(unsigned char ICH) override { bytes.push_back(static_cast<char>(ICH)); }
  bool finish(std::string&) override { return true; }

  bool available = true;
  std::string bytes;
};
