// Linked with one layer whole and the layers below it only: it builds while
// the layer calls nothing above it.
int main() { return 0; }
