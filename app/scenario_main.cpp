// dressup-scenario [--store DIR] FILE|-   runs one scenario headless.
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/scenario/runner.h"

int main(int argc, char** argv) {
    scn::RunOptions opts;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--store" && i + 1 < argc) {
            opts.storeDir = argv[++i];
        } else if (a == "-h" || a == "--help") {
            std::cout << "usage: dressup-scenario [--store DIR] FILE|-\n";
            return 0;
        } else if (file.empty()) {
            file = a;
        } else {
            std::cerr << "dressup-scenario: unexpected argument " << a << "\n";
            return 2;
        }
    }
    if (file.empty()) {
        std::cerr << "usage: dressup-scenario [--store DIR] FILE|-\n";
        return 2;
    }
    std::string text;
    if (file == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        opts.file = "<stdin>";
    } else {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::cerr << file << ": cannot be read\n";
            return 2;
        }
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        opts.file = file;
    }
    try {
        return scn::runScenario(text, opts, std::cout, std::cerr);
    } catch (const std::exception& e) {
        // a game whose tables disagree cannot run any scenario
        std::cerr << "dressup-scenario: " << e.what() << "\n";
        return 2;
    }
}
