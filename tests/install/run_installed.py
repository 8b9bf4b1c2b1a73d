#!/usr/bin/env python3
"""Installs the built judgekit into a scratch prefix, builds the example
checkers and the example validator as separate projects against it with
find_package(judgekit), checks that they were compiled as C++17, and runs each
through its end-to-end table. Options after -- go to run_cases.py (platform,
emulator, skipped tags)."""

import argparse
import glob
import json
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from conventions import CONVENTIONS, program_name, read_conventions  # noqa: E402

CHECKERS = ["integers_any_order", "reals_per_line", "pair_sum", "tokens_absolute"]
VALIDATORS = ["simple_graph"]


INTERACTION_SUFFIXES = list(read_conventions("interactor").values())


def run(command):
    print("$ " + " ".join(command), flush=True)
    subprocess.run(command, check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--build", required=True, help="judgekit's build directory")
    parser.add_argument("--examples", required=True, help="the examples/checkers project")
    parser.add_argument("--validators", required=True, help="the examples/validators project")
    parser.add_argument("--work", required=True, help="scratch directory, emptied first")
    parser.add_argument("--cxx", required=True, help="the C++ compiler judgekit was built with")
    parser.add_argument("--toolchain", default="")
    parser.add_argument("--suffix", default="", help="executable suffix, e.g. .exe")
    parser.add_argument("cases_options", nargs=argparse.REMAINDER)
    args = parser.parse_args()

    shutil.rmtree(args.work, ignore_errors=True)
    prefix = os.path.join(args.work, "prefix")
    build = os.path.join(args.work, "build")
    run([args.cmake, "--install", args.build, "--prefix", prefix])
    configs = glob.glob(os.path.join(prefix, "**", "judgekitConfig.cmake"), recursive=True)
    if len(configs) != 1:
        sys.exit(f"expected one judgekitConfig.cmake under {prefix}, found {configs}")
    validator_build = os.path.join(args.work, "build-validators")
    commands = []
    for source, binary in ((args.examples, build), (args.validators, validator_build)):
        configure = [args.cmake, "-S", source, "-B", binary, "-DCMAKE_BUILD_TYPE=Release",
                     "-DCMAKE_EXPORT_COMPILE_COMMANDS=ON", "-DCMAKE_CXX_COMPILER=" + args.cxx,
                     # Named directly: a cross toolchain searches packages only under its own root.
                     "-Djudgekit_DIR=" + os.path.dirname(configs[0])]
        if args.toolchain:
            configure.append("-DCMAKE_TOOLCHAIN_FILE=" + args.toolchain)
        run(configure)
        run([args.cmake, "--build", binary, "-j4"])
        commands += json.load(open(os.path.join(binary, "compile_commands.json")))

    for checker in CHECKERS + VALIDATORS:
        command = next(c["command"] for c in commands if c["file"].endswith(checker + ".cpp"))
        if "-std=c++17" not in command.split():
            sys.exit(f"{checker}.cpp was not compiled as C++17: {command}")

    runner = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e", "run_cases.py")
    options = [o for o in args.cases_options if o != "--"]
    failed = []
    # judgekit_add_checker builds one program per calling convention.
    for checker in CHECKERS:
        for convention in CONVENTIONS:
            name = program_name(checker, convention)
            program = os.path.join(build, name + args.suffix)
            if subprocess.run([sys.executable, runner, "--program", program, "--cases", checker,
                               "--convention", convention] + options).returncode:
                failed.append(name)
    # judgekit_add_validator builds the common form and the package form.
    validator_runner = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e", "run_validator_cases.py")
    emulator = [o for o in options if o.startswith("--emulator")]
    for validator in VALIDATORS:
        program = os.path.join(validator_build, validator + args.suffix)
        if subprocess.run([sys.executable, validator_runner, "--program", program, "--cases", validator,
                           "--exe-suffix=" + args.suffix] + emulator).returncode:
            failed.append(validator)
    if failed:
        sys.exit("failed: " + ", ".join(failed))

    # The example interactor, with judgekit_add_interactor from the package.
    guess_source = os.path.join(os.path.dirname(os.path.abspath(args.examples)), "guess")
    guess_build = os.path.join(args.work, "build-guess")
    run(configure[:2] + [guess_source, "-B", guess_build] + configure[5:])
    run([args.cmake, "--build", guess_build, "-j4"])
    commands = json.load(open(os.path.join(guess_build, "compile_commands.json")))
    command = next(c["command"] for c in commands if c["file"].endswith("guess.cpp"))
    if "-std=c++17" not in command.split():
        sys.exit(f"guess.cpp was not compiled as C++17: {command}")
    for suffix in INTERACTION_SUFFIXES:
        if not os.path.exists(os.path.join(guess_build, "guess" + suffix + args.suffix)):
            sys.exit(f"no guess{suffix} built from the installed package")
    # The pipes and FIFOs of the runner are this machine's.
    if not args.suffix and not args.toolchain:
        runner = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "interact", "run_interact.py")
        if subprocess.run([sys.executable, runner, "--programs", guess_build]).returncode:
            sys.exit("failed: the installed guess interactor")
    print("the installed package builds the example checkers in every convention and the example validator in"
          " both of its own, and they pass their tables; it builds the example interactor in every convention"
          " with interaction")


if __name__ == "__main__":
    main()
