// Stands in for the test files of a program none of whose tests start threads, in the
// ThreadSanitizer build, which compiles only the tests that do (tests/threaded-tests.txt).
