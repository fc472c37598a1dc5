#include "platform/ui/CWinApp.h"
#include "ui/ProgramCommandLine.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (const std::optional<int> answered = showerwalk::AnswerCommandLine(argc, argv, std::cout))
        return *answered;
    return AfxWinMain(argc, argv);
}
