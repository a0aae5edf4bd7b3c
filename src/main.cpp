// The program: the dialogue, or the command the command line names.
#include <cstdio>

#include "run/commands.hpp"
#include "run/dialogue.hpp"
#include "run/standard_descriptors.hpp"

int main(int argc, char** argv) {
  openClosedStandardDescriptors();
  if (namesCommand(argc, argv)) return runCommand(argc, argv, stdout, stderr);
  return runDialogue(argc, argv, stdout, stderr);
}
