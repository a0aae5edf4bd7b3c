// The printer: where report lines go when the user asks for a printed report.
#pragma once

#include <sys/types.h>  // for pid_t

#include <chrono>
#include <optional>
#include <string>

/// A printer that takes the report one byte at a time.
class Printer {
 public:
  virtual ~Printer() = default;
  /// Gets the printer ready for a report; false with a reason when it cannot be used.
  virtual bool start(std::string& why) = 0;
  /// Sends one byte.
  virtual void PRTBYT(unsigned char ICH) = 0;
  /// Why the printer has stopped taking the report, once it has.
  virtual std::optional<std::string> failure() const { return std::nullopt; }
  /// Ends the report; false with a reason when the printer did not take it.
  virtual bool finish(std::string& why) = 0;
};

/// How long the print spooler may take over a line, or over finishing after the last line,
/// before printing counts as failed.
inline constexpr std::chrono::milliseconds kSpoolerPatience{60000};

/// Hands the report to the system's print spooler (the `lp` command) through a pipe. A spooler
/// that stops reading or never finishes is ended after `patience` rather than waited for.
class SpoolerPrinter : public Printer {
 public:
  /// `patience` is kSpoolerPatience but in tests, which cannot wait a minute.
  explicit SpoolerPrinter(std::chrono::milliseconds patience = kSpoolerPatience) : patience_(patience) {}
  ~SpoolerPrinter() override;
  bool start(std::string& why) override;
  void PRTBYT(unsigned char ICH) override;
  std::optional<std::string> failure() const override { return failure_; }
  bool finish(std::string& why) override;

 private:
  void sendPending();
  bool waitForWriting();
  bool waitForExit(int& status);
  void endSpooler();
  std::string seconds() const;

  std::chrono::milliseconds patience_;
  int pipe_ = -1;
  pid_t child_ = -1;
  std::optional<std::string> failure_;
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
