#include "run/standard_descriptors.hpp"

#include <fcntl.h>   // for fcntl, open
#include <unistd.h>  // for close, STDIN_FILENO

#include <cerrno>
#include <initializer_list>

void openClosedStandardDescriptors() {
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      // The lowest free descriptor is the closed one.
      const int opened = ::open("/dev/null", O_RDWR);
      if (opened != fd && opened >= 0) ::close(opened);  // something else already took it
    }
  }
}
