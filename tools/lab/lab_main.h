#pragma once
// The cubrescue-lab command line (tools/lab/main.cpp calls it; the tests run it in process).
namespace lab {
/// Parses the options, runs the table or the linter and returns the exit code: 0 done (lint:
/// no failing rule), 1 a failing rule or a run that broke, 2 bad input.
int LabMain(int argc, char** argv);
}  // namespace lab
