function f(a, b) {
  var i, s = 0;
  for (i = 0; i < a; i++) { s += b[i] << 1 | 0x1F; }
  for (k in b) { delete b[k]; }
  do { s--; } while (s > .5e1 && !done);
  with (_root.mc) { play(); }
  return new Array(s, [1, 2], {a: 1, "b": 'c\n'});
}
