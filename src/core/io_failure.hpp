// The failure of a file or device that the run depends on.
#pragma once

#include <stdexcept>

/// A file or device the run depends on failed; the run cannot go on.
struct IoFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};
