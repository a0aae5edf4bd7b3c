// The keys of a terminal in raw mode, decoded from the bytes it sends: characters, the editing
// keys and the escape sequences of the cursor keys. Nothing here reads or writes a terminal.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

/// What a key does in a line being typed.
enum class KeyKind {
  kText,        // a character to insert (one byte of it)
  kEnter,       // the line is done
  kLeft,
  kRight,
  kHome,
  kEnd,
  kBackspace,   // removes the character before the cursor
  kDelete,      // removes the character at the cursor
  kKillLine,    // Ctrl-U: removes the whole line
  kUp,          // an earlier answer to the same question
  kDown,        // a later one, back to the line being typed
  kEndOfInput,  // Ctrl-D: the input ends, when the line is empty
};

/// One key: its kind, and for kText the byte it types.
struct Key {
  KeyKind kind = KeyKind::kText;
  char byte = 0;
  bool operator==(const Key&) const = default;
};

/// Turns the bytes a terminal sends into keys. An escape sequence it does not know, or one cut
/// short (by a byte that cannot continue it, or by a pause), is dropped whole; control bytes
/// that are no editing key are dropped.
class KeyDecoder {
 public:
  /// Takes the next byte; the key it completes, if any.
  std::optional<Key> feed(char byte);
  /// No byte came for a while: an escape sequence begun is dropped (a lone Esc, or one cut short).
  void pause();
  /// True while an escape sequence has begun and is not complete.
  bool inSequence() const { return state_ != State::kGround; }

 private:
  enum class State { kGround, kEscape, kControlSequence, kSingleShift };
  std::optional<Key> ground(char byte);
  std::optional<Key> finish(char final);

  State state_ = State::kGround;
  std::string parameters_;  // of a control sequence, while short enough to be one the decoder knows
  bool tooLong_ = false;
};

/// Keys one at a time, as they are typed.
class KeySource {
 public:
  virtual ~KeySource() = default;
  /// The next key; nothing once the input has ended.
  virtual std::optional<Key> nextKey() = 0;
};

/// How long a pause within an escape sequence may last before the sequence is dropped, in
/// milliseconds: a terminal sends a whole sequence at once, a person presses Esc on its own.
inline constexpr int kEscapePauseMs = 150;
