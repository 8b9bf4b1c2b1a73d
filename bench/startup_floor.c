/* startup_floor <file> <file> <file>: opens and reads the three files and
   exits 0. Linked statically, it is the least a checker's start-up can cost:
   the exec, three opens and reads, the exit. */
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
  char buffer[4096];
  for (int i = 1; i < argc && i <= 3; ++i) {
    int file = open(argv[i], O_RDONLY);
    if (file < 0) return 1;
    while (read(file, buffer, sizeof buffer) > 0) {
    }
    close(file);
  }
  return 0;
}
