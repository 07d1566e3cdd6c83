// The file through which the tests' precompiled header is made (see tests/CMakeLists.txt).
