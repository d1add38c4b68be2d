// Builds the program's shipped databases from their text sources:
//   tolvex-datagen <data folder> <databases folder>
// The databases in the target folder are replaced only by completely built ones.
//   tolvex-datagen --folders <data folder> <program folder>
// copies the shipped folders (the help pages, the information page) into the
// program folder, replacing the copies there.
#include "storage/ShippedData.h"

#include <cstring>
#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    const bool folders = argc == 4 && std::strcmp(argv[1], "--folders") == 0;
    if (argc != 3 && !folders) {
        std::cerr << "usage: tolvex-datagen <data folder> <databases folder>\n"
                     "       tolvex-datagen --folders <data folder> <program folder>\n";
        return 2;
    }
    try {
        if (folders)
            TShippedData(argv[2]).CopyFolders(argv[3]);
        else
            TShippedData(argv[1]).Build(argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "tolvex-datagen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
