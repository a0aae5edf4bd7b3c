#include "console/keys.hpp"

namespace {
constexpr char kEscape = 0x1B;
constexpr char kCtrlD = 0x04;
constexpr char kCtrlH = 0x08;
constexpr char kCtrlU = 0x15;
constexpr char kDeleteByte = 0x7F;
// Longest parameter string of a sequence the decoder knows ("3" of Delete, with room to spare).
constexpr std::size_t kLongestKnownParameters = 8;

bool inRange(char byte, int low, int high) {
  const auto code = static_cast<unsigned char>(byte);
  return code >= low && code <= high;
}

// The bytes that may stand between "ESC [" and the final byte: parameters and intermediates.
bool continuesControlSequence(char byte) { return inRange(byte, 0x20, 0x3F); }
// The byte that ends a sequence.
bool endsSequence(char byte) { return inRange(byte, 0x40, 0x7E); }

// The cursor keys both forms send with their last byte alone: ESC [ A and ESC O A.
std::optional<Key> cursorKey(char final) {
  switch (final) {
    case 'A': return Key{KeyKind::kUp};
    case 'B': return Key{KeyKind::kDown};
    case 'C': return Key{KeyKind::kRight};
    case 'D': return Key{KeyKind::kLeft};
    case 'H': return Key{KeyKind::kHome};
    case 'F': return Key{KeyKind::kEnd};
    default: return std::nullopt;
  }
}

// The keys of the "ESC [ n ~" form (Home and End in their two spellings, and Delete).
std::optional<Key> tildeKey(const std::string& parameters) {
  if (parameters == "1" || parameters == "7") return Key{KeyKind::kHome};
  if (parameters == "4" || parameters == "8") return Key{KeyKind::kEnd};
  if (parameters == "3") return Key{KeyKind::kDelete};
  return std::nullopt;
}
}  // namespace

std::optional<Key> KeyDecoder::ground(char byte) {
  switch (byte) {
    case kEscape:
      state_ = State::kEscape;
      return std::nullopt;
    case '\r':
    case '\n':
      return Key{KeyKind::kEnter};
    case kDeleteByte:
    case kCtrlH:
      return Key{KeyKind::kBackspace};
    case kCtrlU:
      return Key{KeyKind::kKillLine};
    case kCtrlD:
      return Key{KeyKind::kEndOfInput};
    default:
      // Any other control byte would be an invisible part of an answer: it is no key.
      if (inRange(byte, 0x00, 0x1F)) return std::nullopt;
      return Key{KeyKind::kText, byte};
  }
}

std::optional<Key> KeyDecoder::finish(char final) {
  state_ = State::kGround;
  if (tooLong_) return std::nullopt;
  if (parameters_.empty()) return cursorKey(final);
  if (final == '~') return tildeKey(parameters_);
  return std::nullopt;  // a modifier or a key the editor has no use for: dropped whole
}

std::optional<Key> KeyDecoder::feed(char byte) {
  switch (state_) {
    case State::kGround:
      return ground(byte);
    case State::kEscape:
      if (byte == '[' || byte == 'O') {
        state_ = byte == '[' ? State::kControlSequence : State::kSingleShift;
        parameters_.clear();
        tooLong_ = false;
        return std::nullopt;
      }
      if (inRange(byte, 0x20, 0x7E)) {
        state_ = State::kGround;  // a two-byte sequence (Alt and a key): dropped whole
        return std::nullopt;
      }
      break;
    case State::kControlSequence:
      if (continuesControlSequence(byte)) {
        if (parameters_.size() < kLongestKnownParameters) {
          parameters_ += byte;
        } else {
          tooLong_ = true;
        }
        return std::nullopt;
      }
      if (endsSequence(byte)) return finish(byte);
      break;
    case State::kSingleShift:
      if (inRange(byte, 0x20, 0x7E)) {
        state_ = State::kGround;
        return cursorKey(byte);
      }
      break;
  }
  // A byte that cannot continue the sequence cuts it short: the sequence is dropped and the
  // byte is read as a key of its own (an Enter after a lone Esc still ends the line).
  state_ = State::kGround;
  return ground(byte);
}

void KeyDecoder::pause() { state_ = State::kGround; }
