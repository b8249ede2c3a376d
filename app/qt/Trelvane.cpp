#include "app/qt/Startup.h"

int main(int, char** argv) {
    return trelvane::RunTrelvane(argv[0]);
}
