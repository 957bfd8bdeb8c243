/*
 * Hands the command line to LabMain and returns its result.
 */
#include "lab_main.h"

int main(int argc, char** argv) { return lab::LabMain(argc, argv); }
