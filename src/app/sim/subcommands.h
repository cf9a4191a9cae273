#pragma once

// The subcommands of peaks-sim; argv[0] is the subcommand's name. Each answers --help, returns 0
// on success, 1 when the work found faults or failed, 2 for a bad command line.
int RunScriptCommand(int argc, char** argv);
int RunValidateCommand(int argc, char** argv);
int RunGenerateCommand(int argc, char** argv);
int RunBalanceCommand(int argc, char** argv);
