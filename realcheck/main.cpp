#include "judgekit/start_up.h"
#include "real_compare.h"

int main(int argc, char** argv) { judgekit::RunChecker(argc, argv, realcheck::CompareReals); }
