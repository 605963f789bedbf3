a++, f();
for (i = 0, j = 10; i < 3; i++, j--) f(), k++;
(c ? a : b).p = 1;
delete (c ? a : b).p;
x = (a || b) + 0x80000000;
(c ? a : b) = 1;
(a || b)++;
