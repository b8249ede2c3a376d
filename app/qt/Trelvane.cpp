/*
 * Passes the command line on and returns RunTrelvane's result as the exit code.
 */
#include "app/qt/Startup.h"

int main(int argc, char** argv) {
    return trelvane::RunTrelvane(argc, argv);
}
