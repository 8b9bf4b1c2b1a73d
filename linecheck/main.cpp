#include "judgekit/start_up.h"
#include "line_compare.h"

int main(int argc, char** argv) { judgekit::RunChecker(argc, argv, linecheck::CompareLines); }
