#include "tools/sweep/SweepTool.h"

int main(int argc, char** argv)
{
    return sweep::RunTool(argc, argv);
}
