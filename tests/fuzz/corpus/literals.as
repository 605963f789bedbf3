a = "tab\tand \u0041 \101\1011"; // line comment
b = a.length >>>= 2; c = ~b ^ 3 % 4;
