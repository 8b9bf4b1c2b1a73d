// judgekit: everything a checker uses, in one header.
//
//   #include "judgekit/judgekit.h"
//   void Check() { ... judgekit::Finish(judgekit::VerdictOk, "Ok"); }
//   int main(int argc, char** argv) { judgekit::RunChecker(argc, argv, Check); }
#pragma once

#include "judgekit/comments.h"
#include "judgekit/flags.h"
#include "judgekit/in_stream.h"
#include "judgekit/interaction.h"
#include "judgekit/real80.h"
#include "judgekit/real_printing.h"
#include "judgekit/real_reading.h"
#include "judgekit/real_tolerance.h"
#include "judgekit/start_up.h"
#include "judgekit/validator.h"
#include "judgekit/verdicts.h"
#include "judgekit/version.h"
