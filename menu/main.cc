// davomenu: the key-driven menu that runs davo.
int main() { return 0; }
